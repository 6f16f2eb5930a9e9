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
QString Indicator(int n);    // shLLSPoll1..8
// Sensor n's inner white panel (Panel4 ... Panel44): a double-click on it or its labels blanks sensor n.
QString SensorPanel(int n);

inline const QString kTab = QStringLiteral("LLSSensors");  // the tab sheet
inline const QString kGroup = QStringLiteral("gbLLSSensors");

// The bars' full scale.
inline constexpr int kBarMaximum = 4096;

// Every name above with the kind of control that carries it.
ControlNames Controls();

}  // namespace lls
