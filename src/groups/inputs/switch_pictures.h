#pragma once
// The 30 x 30 switch-contact symbols of the discrete inputs, drawn by the program.

class QPainter;

enum class ContactTo { Ground, PlusSupply };  // inputs 1-4 switch to ground, inputs 5-8 to the plus supply

inline constexpr int kSwitchPictureSize = 30;

// Draws the symbol in a square of kSwitchPictureSize logical pixels.
void DrawSwitchPicture(QPainter& p, ContactTo to, bool closed);
