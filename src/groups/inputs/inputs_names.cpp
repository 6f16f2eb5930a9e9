/*
 * Gives the names of the inputs tab's numbered controls, and the list of all its controls with
 * their kinds. Most numbered names go through NumberedName with a prefix. The two input pictures
 * put the number inside the name, so they are built from a pattern instead: input 3's pictures are
 * dIn3ImgZ and dIn3ImgR. Controls starts with the fixed names, then adds four entries for each
 * input, an indicator and a bar for each analog panel, and a check box with its circle for each of
 * the two outputs.
 */
#include "groups/inputs/inputs_names.h"

namespace inputs {

QString InputValue(int n) {
    return NumberedName(QStringLiteral("lblIn"), n);
}
QString ClosedPicture(int n) {
    // The Z picture is the one ShowPictures shows for a closed contact, and the R picture is shown
    // for an open one.
    return QStringLiteral("dIn%1ImgZ").arg(n);
}
QString OpenPicture(int n) {
    return QStringLiteral("dIn%1ImgR").arg(n);
}
QString InputIndicator(int n) {
    return NumberedName(QStringLiteral("shdInPoll"), n);
}
QString AnalogIndicator(int n) {
    return NumberedName(QStringLiteral("shaInPoll"), n);
}
QString AnalogBar(int n) {
    return NumberedName(QStringLiteral("prbAin"), n);
}
QString Output(int n) {
    return NumberedName(QStringLiteral("cbdOut"), n);
}
QString OutputCircle(int n) {
    return NumberedName(QStringLiteral("shdOut"), n);
}

ControlNames Controls() {
    ControlNames names = {
        {kDigitalInputs, ControlKind::GroupBox},  {kAnalogInputs, ControlKind::GroupBox},
        {kDigitalOutputs, ControlKind::GroupBox}, {kAinVal1, ControlKind::Label},
        {kAinVal2, ControlKind::Label},           {kAinCalc1, ControlKind::Label},
        {kAinCalc2, ControlKind::Label},          {kAin1Mult, ControlKind::Edit},
        {kAin2Mult, ControlKind::Edit},           {kPowerMult, ControlKind::Edit},
        {kReservMult, ControlKind::Edit},         {kPowerVal, ControlKind::Label},
        {kPowerCalc, ControlKind::Label},         {kReservPowerVal, ControlKind::Label},
        {kReservPowerCalc, ControlKind::Label},
    };
    for (int n = 1; n <= kDiscreteCount; ++n) {
        names.push_back({InputValue(n), ControlKind::Label});
        names.push_back({ClosedPicture(n), ControlKind::Picture});
        names.push_back({OpenPicture(n), ControlKind::Picture});
        names.push_back({InputIndicator(n), ControlKind::Indicator});
    }
    for (int n = 1; n <= kAnalogPanelCount; ++n) {
        names.push_back({AnalogIndicator(n), ControlKind::Indicator});
        names.push_back({AnalogBar(n), ControlKind::Bar});
    }
    // The outputs are fixed at two here, as in OutputsView and InputsResetView.
    for (int n = 1; n <= 2; ++n) {
        names.push_back({Output(n), ControlKind::CheckBox});
        names.push_back({OutputCircle(n), ControlKind::Picture});
    }
    return names;
}

}  // namespace inputs
