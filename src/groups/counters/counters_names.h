#pragma once
// Control names of the counters group ("Счетчики" on the "Входы/выходы" tab), declared once.

#include <QString>

#include "base/control_name.h"

namespace counters {

inline constexpr int kPanelCount = 8;

QString Total(int n);      // lblInCnt1..8
QString Frequency(int n);  // lblInFreq1..8
QString Indicator(int n);  // shCntPoll1..8

// Each counter's inner white panel, its outer frame where the design names it, and its title label. A
// double-click on the inner panel, the title or either value label blanks the counter.
struct PanelNames {
    QString inner;
    QString outer;  // empty: unnamed
    QString title;
};
const PanelNames& PanelNamesOf(int n);  // n = 1..8

inline const QString kTab = QStringLiteral("Inputs");  // the tab sheet
inline const QString kGroup = QStringLiteral("gbCounters");

ControlNames Controls();

}  // namespace counters
