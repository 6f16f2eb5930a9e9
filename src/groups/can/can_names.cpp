/*
 * Builds the tab's control table by pairing each control name from can_names.h with the kind of
 * control that carries it. The entries are grouped by kind: check boxes, then edits, labels, lists
 * and indicators.
 */
#include "groups/can/can_names.h"

namespace can {

// Returns 40 entries: 4 boxes, 9 edits, 12 labels, 3 lists and 12 indicators. kTab is the only
// name in the header left out. A name added to the header reaches the table only once it is also
// added to the loop of its kind here.
ControlNames Controls() {
    ControlNames names;
    for (const QString& box : {kCruise, kClutch, kBrake, kParkingBrake})
        names.push_back({box, ControlKind::CheckBox});
    for (const QString& edit : {kIdSpeed, kIdAccel, kIdEngineSpeed, kIdEngineHours, kIdTemperatures,
                                kIdTotalFuel, kIdFuelRate, kIdServiceDistance, kIdTotalDistance})
        names.push_back({edit, ControlKind::Edit});
    for (const QString& label :
         {kSpeed, kAccel, kEngineSpeed, kEngineHours, kCoolantTemperature, kOilTemperature, kFuelTemperature,
          kTotalFuel, kFuelRate, kServiceDistance, kTotalDistance, kTripDistance})
        names.push_back({label, ControlKind::Label});
    for (const QString& list : {kFuelLevels, kAxleLoads, kUnknown})
        names.push_back({list, ControlKind::List});
    for (const QString& indicator :
         {kSpeedIndicator, kAccelIndicator, kEngineSpeedIndicator, kTemperaturesIndicator,
          kEngineHoursIndicator, kDistancesIndicator, kServiceDistanceIndicator, kTotalFuelIndicator,
          kFuelRateIndicator, kFuelLevelsIndicator, kAxleLoadsIndicator, kUnknownIndicator})
        names.push_back({indicator, ControlKind::Indicator});
    return names;
}

}  // namespace can
