/*
 * Declares each object name on the CAN tab once, as an inline QString, so the decoders, the
 * reading declarations and Controls() all use the same text. The names are grouped by panel. Each
 * panel has an "ID" edit that DecodeCanPanel fills with the frame identifier as "%08X", labels for
 * the decoded values, and a poll indicator that DecodeCanPanel lights. The three report lists sit
 * apart from the panels.
 */
#pragma once
// Control names of the "CAN" tab (TabSheet1), declared once.

#include <QString>

#include "base/control_name.h"

namespace can {

// Every reading declaration in can_readings.cpp uses this as its tab. It is the only name here
// that Controls() does not list.
inline const QString kTab = QStringLiteral("TabSheet1");  // the tab sheet

// Three-state boxes of the speed panel: the display sets them, the operator cannot.
inline const QString kCruise = QStringLiteral("cbCANCruise");
inline const QString kClutch = QStringLiteral("cbCANClutch");
inline const QString kBrake = QStringLiteral("cbCANBreak");
inline const QString kParkingBrake = QStringLiteral("cbCANStopBreak");

// Each panel pairs an ID edit with its value label or labels. The edit shows the identifier of the
// frame that last filled the panel, and the label shows the value text, or "НД" when the vehicle
// reports the value not available.
inline const QString kIdSpeed = QStringLiteral("edCANidSpeed");
inline const QString kSpeed = QStringLiteral("lblCANSpeed");
inline const QString kIdAccel = QStringLiteral("edCANidAccell");
inline const QString kAccel = QStringLiteral("lblCANAccell");
inline const QString kIdEngineSpeed = QStringLiteral("edCANidEngSpeed");
inline const QString kEngineSpeed = QStringLiteral("lblCANEngSpeed");
inline const QString kIdEngineHours = QStringLiteral("edCANidEngHours");
inline const QString kEngineHours = QStringLiteral("lblCANEngHours");
// A single edit serves all three temperature labels, because one ET1 frame carries coolant, fuel
// and oil temperature together.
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
// This edit also serves the trip distance label below it, which has no edit of its own, because
// both values come from one VDHR frame.
inline const QString kIdTotalDistance = QStringLiteral("edCANidTotalTrip");
inline const QString kTotalDistance = QStringLiteral("lblCANTotalTrip");
inline const QString kTripDistance = QStringLiteral("lblCANDayTrip");

// These are the three report lists filled by CanListRows. The fuel level, converter and axle load
// readings name them as their control.
inline const QString kFuelLevels = QStringLiteral("lvCANFuelLevel");
inline const QString kAxleLoads = QStringLiteral("lvCANTireWeight");
inline const QString kUnknown = QStringLiteral("lvCANUnkPrm");

// Poll indicators, one per panel.
inline const QString kSpeedIndicator = QStringLiteral("shCANSpeed");
inline const QString kAccelIndicator = QStringLiteral("shCANAccell");
inline const QString kEngineSpeedIndicator = QStringLiteral("shCANEngSpeed");
inline const QString kTemperaturesIndicator = QStringLiteral("shCANTemp");
inline const QString kEngineHoursIndicator = QStringLiteral("shCANEngHour");
inline const QString kDistancesIndicator = QStringLiteral("shCANTrip");
inline const QString kServiceDistanceIndicator = QStringLiteral("shCANTOTrip");
inline const QString kTotalFuelIndicator = QStringLiteral("shCANTotalFuel");
inline const QString kFuelRateIndicator = QStringLiteral("shCANFuelRate");
inline const QString kFuelLevelsIndicator = QStringLiteral("shCANFuelLevel");
inline const QString kAxleLoadsIndicator = QStringLiteral("shCANTireWeight");
// This indicator belongs to the list of groups that no panel decodes. It is the twelfth indicator,
// alongside the nine panel indicators and the fuel and axle ones.
inline const QString kUnknownIndicator = QStringLiteral("shCANDefault");

// Every name above with the kind of control that carries it.
ControlNames Controls();

}  // namespace can
