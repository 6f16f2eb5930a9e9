#pragma once
// Control names of the inputs and outputs on the "Входы/выходы" tab (the counters there are a group of their
// own), declared once.

#include <QString>

#include "base/control_name.h"

namespace inputs {

inline constexpr int kDiscreteCount = 8;
inline constexpr int kAnalogPanelCount = 4;  // two analog inputs, the supply and the backup battery

QString InputValue(int n);       // lblIn1..8
QString ClosedPicture(int n);    // dIn1ImgZ..dIn8ImgZ: the contact closed
QString OpenPicture(int n);      // dIn1ImgR..dIn8ImgR: the contact open
QString InputIndicator(int n);   // shdInPoll1..8
QString AnalogIndicator(int n);  // shaInPoll1..4
QString AnalogBar(int n);        // prbAin1..4
QString Output(int n);           // cbdOut1, cbdOut2
QString OutputCircle(int n);     // shdOut1, shdOut2

inline const QString kTab = QStringLiteral("Inputs");  // the tab sheet
inline const QString kDigitalInputs = QStringLiteral("gbDigitalInputs");
inline const QString kAnalogInputs = QStringLiteral("gbAnalogInputs");
inline const QString kDigitalOutputs = QStringLiteral("gbDigitalOutputs");
inline const QString kAinVal1 = QStringLiteral("lblAinVal1");
inline const QString kAinVal2 = QStringLiteral("lblAinVal2");
inline const QString kAinCalc1 = QStringLiteral("lblAinCalc1");
inline const QString kAinCalc2 = QStringLiteral("lblAinCalc2");
inline const QString kAin1Mult = QStringLiteral("edAin1Mult");
inline const QString kAin2Mult = QStringLiteral("edAin2Mult");
inline const QString kPowerMult = QStringLiteral("LabeledEdit3");   // read-only, never read
inline const QString kReservMult = QStringLiteral("LabeledEdit4");  // read-only, never read
inline const QString kPowerVal = QStringLiteral("lblPowerVal");
inline const QString kPowerCalc = QStringLiteral("lblPowerCalc");
inline const QString kReservPowerVal = QStringLiteral("lblReservPowerVal");
inline const QString kReservPowerCalc = QStringLiteral("lblReservPowerCalc");

// Every name above with the kind of control that carries it.
ControlNames Controls();

}  // namespace inputs
