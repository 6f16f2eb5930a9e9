/*
 * Builds the object names of the LLS tab's controls from a fixed prefix and the sensor number
 * through NumberedName. Controls lists every one of them with its kind of control, so that they
 * can be looked up by name.
 */
#include "groups/lls/lls_names.h"

#include <array>

namespace lls {

QString Temperature(int n) {
    return NumberedName(QStringLiteral("lblLLSTemp"), n);
}
QString Level(int n) {
    return NumberedName(QStringLiteral("lblLLSLevel"), n);
}
QString Bar(int n) {
    return NumberedName(QStringLiteral("prbLLS"), n);
}
QString Address(int n) {
    return NumberedName(QStringLiteral("edLLSAddr"), n);
}
QString Indicator(int n) {
    return NumberedName(QStringLiteral("shLLSPoll"), n);
}

QString SensorPanel(int n) {
    // The designer's numbering: the panels were not laid out in order.
    static const std::array<int, kSensorCount> numbers = {4, 6, 8, 10, 12, 14, 24, 44};
    // n is taken as 1..8: sensor 3 reads numbers[2] and gets the name Panel8.
    return NumberedName(QStringLiteral("Panel"), numbers[static_cast<std::size_t>(n - 1)]);
}

ControlNames Controls() {
    // The group box comes first, then six names per sensor: 49 entries in all.
    ControlNames names = {{kGroup, ControlKind::GroupBox}};
    for (int n = 1; n <= kSensorCount; ++n) {
        names.push_back({Temperature(n), ControlKind::Label});
        names.push_back({Level(n), ControlKind::Label});
        names.push_back({Bar(n), ControlKind::Bar});
        names.push_back({Address(n), ControlKind::Edit});
        names.push_back({Indicator(n), ControlKind::Indicator});
        names.push_back({SensorPanel(n), ControlKind::Panel});
    }
    return names;
}

}  // namespace lls
