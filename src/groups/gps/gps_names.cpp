/*
 * Lists the GPS tab's controls with their kinds, and names the antenna pictures by number through
 * NumberedName, so that the tab and the display refer to the same objects.
 */
#include "groups/gps/gps_names.h"

namespace gps {

QString AntennaPicture(int n) {
    return NumberedName(QStringLiteral("Image"), n);
}

ControlNames Controls() {
    ControlNames names = {
        {kAntennaGroup, ControlKind::GroupBox},
        {kAntennaPowerPanel, ControlKind::Panel},
        {kAntennaVoltage, ControlKind::Label},
        {kAntennaStatus, ControlKind::Label},
        {kCoordinatesGroup, ControlKind::GroupBox},
        {kValidity, ControlKind::Label},
        {kDate, ControlKind::Edit},
        {kTime, ControlKind::Edit},
        {kLatitude, ControlKind::Edit},
        {kLongitude, ControlKind::Edit},
        {kSatellites, ControlKind::Edit},
        {kMapButton, ControlKind::Button},
    };
    // The pictures come after the fixed names, numbered from 1 up to kAntennaPictureCount.
    for (int n = 1; n <= kAntennaPictureCount; ++n)
        names.push_back({AntennaPicture(n), ControlKind::Picture});
    return names;
}

}  // namespace gps
