#include "groups/can/can_decoder.h"

#include "groups/can/can_names.h"

DecodedView CanResetView() {
    using namespace can;
    const QString dash = QStringLiteral("-");
    const QString degrees = QStringLiteral("-- °");
    DecodedView view;
    for (const QString& box : {kCruise, kClutch, kBrake, kParkingBrake}) view.Check(box, CheckState::Grey);
    view.Text(kIdSpeed, {}).Text(kSpeed, dash);
    view.Text(kIdAccel, {}).Text(kAccel, dash);
    view.Text(kIdEngineSpeed, {}).Text(kEngineSpeed, dash);
    view.Text(kIdEngineHours, {}).Text(kEngineHours, dash);
    view.Text(kIdTemperatures, {});
    view.Text(kCoolantTemperature, degrees).Text(kOilTemperature, degrees).Text(kFuelTemperature, degrees);
    view.Text(kIdTotalFuel, {}).Text(kTotalFuel, dash);
    view.Text(kIdFuelRate, {}).Text(kFuelRate, dash);
    view.Text(kIdServiceDistance, {}).Text(kServiceDistance, dash);
    view.Text(kIdTotalDistance, {}).Text(kTotalDistance, dash);
    view.Text(kTripDistance, dash);
    view.clearedLists = {kFuelLevels, kAxleLoads, kUnknown};
    return view;
}
