#pragma once
// Control names of the CAN tab, declared once.

#include <QString>

#include "base/control_name.h"

namespace can {

inline const QString kCruise = QStringLiteral("cbCANCruise");
inline const QString kClutch = QStringLiteral("cbCANClutch");
inline const QString kBrake = QStringLiteral("cbCANBreak");
inline const QString kParkingBrake = QStringLiteral("cbCANStopBreak");

inline const QString kIdSpeed = QStringLiteral("edCANidSpeed");
inline const QString kSpeed = QStringLiteral("lblCANSpeed");
inline const QString kIdAccel = QStringLiteral("edCANidAccell");
inline const QString kAccel = QStringLiteral("lblCANAccell");
inline const QString kIdEngineSpeed = QStringLiteral("edCANidEngSpeed");
inline const QString kEngineSpeed = QStringLiteral("lblCANEngSpeed");
inline const QString kIdEngineHours = QStringLiteral("edCANidEngHours");
inline const QString kEngineHours = QStringLiteral("lblCANEngHours");
inline const QString kIdTemperatures = QStringLiteral("edCANidTemp");
inline const QString kCoolantTemperature = QStringLiteral("lblCANCoolTemp");
inline const QString kOilTemperature = QStringLiteral("lblCANOilTemp");
inline const QString kFuelTemperature = QStringLiteral("lblCANFuelTemp");
inline const QString kIdTotalFuel = QStringLiteral("edCANidTotalFuel");
inline const QString kTotalFuel = QStringLiteral("lblCANTotalFuel");
inline const QString kIdFuelRate = QStringLiteral("edCANidFuelRate");
inline const QString kFuelRate = QStringLiteral("lblCANFuelRate");
inline const QString kIdServiceDistance = QStringLiteral("edCANidTOTrip");
inline const QString kServiceDistance = QStringLiteral("lblCANTOTrip");
inline const QString kIdTotalDistance = QStringLiteral("edCANidTotalTrip");
inline const QString kTotalDistance = QStringLiteral("lblCANTotalTrip");
inline const QString kTripDistance = QStringLiteral("lblCANDayTrip");

inline const QString kFuelLevels = QStringLiteral("lvCANFuelLevel");
inline const QString kAxleLoads = QStringLiteral("lvCANTireWeight");
inline const QString kUnknown = QStringLiteral("lvCANUnkPrm");

}  // namespace can
