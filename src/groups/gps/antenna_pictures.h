#pragma once
// The three pictures of the GPS antenna's state, drawn by the program at the size the tab shows them.

#include <QPixmap>

enum class AntennaPicture { Connected, Absent, ShortCircuit };

inline constexpr int kAntennaPictureWidth = 331;
inline constexpr int kAntennaPictureHeight = 161;

QPixmap DrawAntennaPicture(AntennaPicture which);
