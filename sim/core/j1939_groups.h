#pragma once
// The J1939 frames the simulated vehicle broadcasts, built from its current values with the standard's
// scaling, each with its broadcast period.

#include <cstdint>
#include <vector>

#include "core/sim_api.h"

namespace sim {

struct VehicleReadings {
    double speedKmh = 0, engineRpm = 0, pedalPercent = 0, loadPercent = 0, fuelRateLph = 0;
    bool braking = false, cruise = false, parkingBrake = false;
    double coolantC = 0, oilC = 0, fuelC = 0, ambientC = 0, cabC = 0;
    double engineHours = 0, totalRevolutions = 0;
    double odometerM = 0, tripM = 0, serviceKm = 0;
    double totalFuelL = 0, tripFuelL = 0;
    double tank1Percent = 0, tank2Percent = 0;
    double batteryV = 0;
    std::int64_t broadcastIndex = 0;  // which tire the axle-load frames carry this time
    // The units have just restarted (a dip of the supply): every field that J1939 lets a unit mark "not
    // available" is so marked until they have their readings again.
    bool unitsRestarting = false;
};

struct BroadcastGroup {
    CanRecord record;
    std::uint32_t periodMs;
    std::uint32_t phaseMs;
};

// Frame data bytes 1..8 into the record's two words.
CanRecord MakeCanRecord(std::uint32_t identifier, const std::uint8_t (&bytes)[8]);

std::vector<BroadcastGroup> VehicleGroups(const VehicleReadings& v);

}  // namespace sim
