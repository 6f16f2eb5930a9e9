/*
 * Turns fresh CAN records into the CAN tab's view and builds the tab's reset view. Each record
 * goes first to the panel decoder. Only records the panels do not take become list rows, chosen by
 * parameter group: dash display to fuel levels, vehicle weight to axle loads, anything else to the
 * unknown list. CanListRows starts from the captions already on screen, so it can tell an update
 * from a new row, and it asks for re-sorts once, after all records.
 */
#include "groups/can/can_decoder.h"

#include "groups/can/can_lists.h"
#include "groups/can/can_names.h"
#include "groups/can/can_panels.h"
#include "groups/can/can_readings.h"

namespace {

constexpr std::uint16_t kDashDisplay = 0xFEFC;    // DD: fuel level per tank
constexpr std::uint16_t kVehicleWeight = 0xFEEA;  // VW: axle loads

}  // namespace

DecodedView DecodeCan(std::span<const CanFrame> fresh, const CanListKeys& rows) {
    DecodedView view;
    CanListRows lists(rows);
    for (const CanFrame& frame : fresh) {
        // A record the panel decoder accepts goes no further, so it never also lands in a list.
        if (DecodeCanPanel(frame, view)) continue;
        if (frame.Group() == kDashDisplay) {
            lists.FuelLevel(frame, view);
        } else if (frame.Group() == kVehicleWeight) {
            lists.AxleLoad(frame, view);
        } else {
            lists.Unknown(frame, view);
        }
    }
    // Sorting is requested once for the whole batch, not per record, and only for lists that
    // gained a row.
    lists.Sort(view);
    return view;
}

DecodedView CanView(std::span<const CanFrame> fresh, const ScreenReader& screen) {
    // With no fresh records the result is an empty view, and the screen's list keys are never
    // read.
    if (fresh.empty()) return {};
    return DecodeCan(fresh, CanListKeys{screen.ListKeys(can::kFuelLevels), screen.ListKeys(can::kAxleLoads),
                                        screen.ListKeys(can::kUnknown)});
}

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
    // The lists are emptied instead of being given placeholder rows, so the first record after a
    // reset adds its row anew.
    view.clearedLists = {kFuelLevels, kAxleLoads, kUnknown};
    // The panels' readings, as their placeholders show them: none.
    const ReadingSet& r = Readings();
    // Readings carry no value, and their text matches each placeholder: empty for the boxes, "-"
    // for values, "-- °" for temperatures.
    for (const ReadingDecl* box : {&r.cruise, &r.clutch, &r.brake, &r.parkingBrake})
        view.Read(*box, std::nullopt, {});
    for (const ReadingDecl* value : {&r.speed, &r.accelerator, &r.engineSpeed, &r.engineHours, &r.totalFuel,
                                     &r.fuelRate, &r.serviceDistance, &r.totalDistance, &r.tripDistance})
        view.Read(*value, std::nullopt, dash);
    for (const ReadingDecl* temperature : {&r.coolant, &r.oil, &r.fuelTemperature})
        view.Read(*temperature, std::nullopt, degrees);
    return view;
}
