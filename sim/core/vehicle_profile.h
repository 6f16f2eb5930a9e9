#pragma once
// One seeded drive cycle of the simulated vehicle, second by second: idling, driving with a stop at a
// light, idling again. Cumulative distance, fuel and revolutions let every counter follow the same drive.

#include <array>
#include <cstdint>
#include <vector>

namespace sim {

struct VehicleMoment {
    double speedKmh = 0;
    double engineRpm = 0;
    double pedalPercent = 0;
    double engineLoadPercent = 0;
    double fuelRateLph = 0;
    bool braking = false;
    bool cruise = false;
    bool parkingBrake = false;
    double distanceM = 0;    // since the scenario began
    double fuelL = 0;        // since the scenario began
    double revolutions = 0;  // since the scenario began
};

class VehicleProfile {
  public:
    static constexpr int kCycleSeconds = 900;
    static constexpr int kDriveStart = 60;
    static constexpr int kDriveEnd = 780;

    explicit VehicleProfile(std::uint32_t seed);
    VehicleMoment At(std::int64_t ms) const;

  private:
    struct Second {
        double speed, rpm, pedal, load, fuelRate;
        bool braking, cruise, parking;
    };
    std::vector<Second> seconds_;  // kCycleSeconds + 1 entries
    std::vector<double> distance_, fuel_,
        revolutions_;  // cumulative within a cycle, kCycleSeconds + 1 entries
};

}  // namespace sim
