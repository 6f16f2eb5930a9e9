#pragma once
// Control names of the GPS receiver's tab ("GPS"), declared once.

#include <QString>

#include "base/control_name.h"

namespace gps {

inline constexpr int kAntennaPictureCount = 3;

// Image1: antenna connected, Image2: absent, Image3: short-circuited.
QString AntennaPicture(int n);

inline const QString kTab = QStringLiteral("GPSTab");  // the tab sheet
inline const QString kAntennaGroup = QStringLiteral("gbGPSAntenna");
inline const QString kAntennaPowerPanel = QStringLiteral("pGPSAntennaPower");
inline const QString kAntennaVoltage = QStringLiteral("LabelAin5");
inline const QString kAntennaStatus = QStringLiteral("Label_ant_stat");

inline const QString kCoordinatesGroup = QStringLiteral("gbGPSCoordinates");
inline const QString kValidity = QStringLiteral("Label_coord");
inline const QString kDate = QStringLiteral("Edit_Date");
inline const QString kTime = QStringLiteral("Edit_Time");
inline const QString kLatitude = QStringLiteral("Edit_Lat");
inline const QString kLongitude = QStringLiteral("Edit_Lon");
inline const QString kSatellites = QStringLiteral("Edit_Sat");
inline const QString kMapButton = QStringLiteral("ButGoogleMap");

// The map button's own value: the link it opens.
inline const QString kMapUrlProperty = QStringLiteral("mapUrl");

// Every name above with the kind of control that carries it.
ControlNames Controls();

}  // namespace gps
