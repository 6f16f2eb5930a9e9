#pragma once
// The three pictures of the GPS antenna's state, drawn by the program at the size the tab shows them.

class QPainter;

enum class AntennaPicture { Connected, Absent, ShortCircuit };

inline constexpr int kAntennaPictureWidth = 331;
inline constexpr int kAntennaPictureHeight = 161;

// Draws the picture in a rectangle of kAntennaPictureWidth x kAntennaPictureHeight logical pixels.
void DrawAntennaPicture(QPainter& p, AntennaPicture which);
