#pragma once
// Control names of the 1-Wire sensors and iButton keys ("1-wire" tab), declared once.

#include <QString>

#include "base/control_name.h"

namespace onewire {

inline constexpr int kSlotCount = 8;

QString Temperature(int n);  // lblOWTemp1..8
QString Number(int n);       // lblOWTempNum1..8
QString Address(int n);      // edOWTempAddr1..8

inline const QString kGroup = QStringLiteral("gbOWTemp");

}  // namespace onewire
