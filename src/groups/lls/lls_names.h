#pragma once
// Control names of the LLS fuel level sensors ("RS485/LLS" tab), declared once.

#include <QString>

#include "base/control_name.h"

namespace lls {

inline constexpr int kSensorCount = 8;

QString Temperature(int n);  // lblLLSTemp1..8
QString Level(int n);        // lblLLSLevel1..8
QString Bar(int n);          // prbLLS1..8
QString Address(int n);      // edLLSAddr1..8

inline const QString kGroup = QStringLiteral("gbLLSSensors");

}  // namespace lls
