#pragma once
// Control names of the 1-Wire sensors and iButton keys ("1-wire" tab), declared once.

#include <QString>

#include "base/control_name.h"

namespace onewire {

inline constexpr int kSlotCount = 8;

QString Temperature(int n);  // lblOWTemp1..8
QString Number(int n);       // lblOWTempNum1..8
QString Address(int n);      // edOWTempAddr1..8
QString Indicator(int n);    // shOWPoll1..8
QString SlotPanel(int n);    // pOW1..8
QString SlotButton(int n);   // btnOWTemp1..8 (">>", no action)

inline const QString kTab = QStringLiteral("OWTab");  // the tab sheet
inline const QString kGroup = QStringLiteral("gbOWTemp");
inline const QString kIButtonMemo = QStringLiteral("mIbutton");

// Every name above with the kind of control that carries it.
ControlNames Controls();

}  // namespace onewire
