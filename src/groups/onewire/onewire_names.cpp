/*
 * Builds each slot control's name from a fixed stem and the slot number, and lists every 1-Wire
 * control with the kind of control that carries it.
 */
#include "groups/onewire/onewire_names.h"

namespace onewire {

QString Temperature(int n) {
    return NumberedName(QStringLiteral("lblOWTemp"), n);
}
QString Number(int n) {
    return NumberedName(QStringLiteral("lblOWTempNum"), n);
}
QString Address(int n) {
    return NumberedName(QStringLiteral("edOWTempAddr"), n);
}
QString Indicator(int n) {
    return NumberedName(QStringLiteral("shOWPoll"), n);
}
QString SlotPanel(int n) {
    return NumberedName(QStringLiteral("pOW"), n);
}
QString SlotButton(int n) {
    return NumberedName(QStringLiteral("btnOWTemp"), n);
}

ControlNames Controls() {
    ControlNames names = {{kGroup, ControlKind::GroupBox}, {kIButtonMemo, ControlKind::Memo}};
    // The list holds the two group-wide names, then six per slot in slot order, which makes 2 + 8
    // × 6 = 50 entries. A control added to a slot needs its own push_back here.
    for (int n = 1; n <= kSlotCount; ++n) {
        names.push_back({Temperature(n), ControlKind::Label});
        names.push_back({Number(n), ControlKind::Label});
        names.push_back({Address(n), ControlKind::Edit});
        names.push_back({Indicator(n), ControlKind::Indicator});
        names.push_back({SlotPanel(n), ControlKind::Panel});
        names.push_back({SlotButton(n), ControlKind::Button});
    }
    return names;
}

}  // namespace onewire
