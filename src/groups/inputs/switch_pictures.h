#pragma once
// The 30 x 30 switch-contact symbols of the discrete inputs, drawn by the program.

#include <QPixmap>

enum class ContactTo { Ground, PlusSupply };  // inputs 1-4 switch to ground, inputs 5-8 to the plus supply

QPixmap SwitchPicture(ContactTo to, bool closed);
