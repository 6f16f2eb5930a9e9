/*
 * Builds one drive cycle as a table of whole seconds and cumulative sums, then answers any moment
 * by interpolating between neighbouring seconds. Beyond the first cycle, At repeats the table and
 * adds whole-cycle totals, so distance, fuel and revolutions keep growing from one cycle to the
 * next.
 */
#include "core/vehicle_profile.h"

#include <algorithm>
#include <cmath>

#include "core/seeded_random.h"

namespace sim {

VehicleProfile::VehicleProfile(std::uint32_t seed) {
    SeededRandom random(0xC0FFEEull ^ seed);
    // One target speed for each minute of driving. (s - 60) / 60 runs from 0 to 11, so s = 200
    // uses targets[2].
    std::array<double, 13> targets{};
    for (double& t : targets) t = random.Uniform(35, 88);
    seconds_.resize(kCycleSeconds + 1);
    double v = 0;
    for (int s = 0; s <= kCycleSeconds; ++s) {
        double target = 0;
        // Seconds 420 to 449 aim at 0: the stop at the light.
        if (s >= kDriveStart && s < kDriveEnd && !(s >= 420 && s < 450))
            target = targets[(s - kDriveStart) / 60];
        const double next =
            std::max(0.0, v + std::clamp(target - v, -3.0, 1.2) + (v > 5 ? random.Uniform(-0.3, 0.3) : 0));
        const double accel = next - v;
        Second& sec = seconds_[s];
        sec.speed = v;
        if (v < 1) {
            sec.rpm = 680 + random.Uniform(-15, 15);
        } else {
            // A gear for every 14 km/h, up to 8: v 30 is gear 3, rpm about 900 + (30 - 28) * 50 =
            // 1000.
            const int gear = std::min(8, 1 + static_cast<int>(v / 14));
            sec.rpm = 900 + (v - (gear - 1) * 14) * 50 + random.Uniform(-10, 10);
        }
        sec.pedal = accel > 0.3 ? std::min(90.0, 35 + accel * 20)
                                : (v > 1 && accel > -0.5 ? 18 + random.Uniform(0, 6) : 0);
        sec.load = v < 1 ? 12 + random.Uniform(0, 3) : std::min(95.0, 20 + sec.pedal * 0.8);
        sec.fuelRate = v < 1 ? 2.6 + random.Uniform(-0.2, 0.2) : 6 + sec.pedal * 0.35 + v * 0.08;
        sec.braking = accel < -0.8;
        sec.cruise = v > 70 && std::fabs(accel) < 0.4;
        sec.parking = v < 0.5 && (s < kDriveStart || s >= kDriveEnd + 10);
        v = next;
    }
    // The cycle ends where it began, standing still.
    seconds_[kCycleSeconds] = seconds_[0];
    distance_.assign(kCycleSeconds + 1, 0);
    fuel_.assign(kCycleSeconds + 1, 0);
    revolutions_.assign(kCycleSeconds + 1, 0);
    for (int s = 0; s < kCycleSeconds; ++s) {
        const Second& a = seconds_[s];
        const Second& b = seconds_[s + 1];
        // Trapezoid sums over one second: km/h / 3.6 gives metres, L/h / 3600 gives litres, rpm /
        // 60 gives revolutions.
        distance_[s + 1] = distance_[s] + (a.speed + b.speed) / 2 / 3.6;
        fuel_[s + 1] = fuel_[s] + (a.fuelRate + b.fuelRate) / 2 / 3600;
        revolutions_[s + 1] = revolutions_[s] + (a.rpm + b.rpm) / 2 / 60;
    }
}

VehicleMoment VehicleProfile::At(std::int64_t ms) const {
    if (ms < 0) ms = 0;
    const std::int64_t cycleMs = std::int64_t{kCycleSeconds} * 1000;
    const std::int64_t cycles = ms / cycleMs;
    const std::int64_t within = ms % cycleMs;
    // ms 1,901,500 gives cycles 2, within 101,500, s 101 and f 0.5. Since s is at most 899, s + 1
    // is always in the table.
    const int s = static_cast<int>(within / 1000);
    const double f = static_cast<double>(within % 1000) / 1000.0;
    const Second& a = seconds_[s];
    const Second& b = seconds_[s + 1];
    auto mix = [f](double x, double y) { return x + (y - x) * f; };
    VehicleMoment m;
    m.speedKmh = mix(a.speed, b.speed);
    m.engineRpm = mix(a.rpm, b.rpm);
    // Pedal, load and the flags hold the value at the start of the second; they are not mixed.
    m.pedalPercent = a.pedal;
    m.engineLoadPercent = a.load;
    m.fuelRateLph = mix(a.fuelRate, b.fuelRate);
    m.braking = a.braking;
    m.cruise = a.cruise;
    m.parkingBrake = a.parking;
    m.distanceM = cycles * distance_[kCycleSeconds] + mix(distance_[s], distance_[s + 1]);
    m.fuelL = cycles * fuel_[kCycleSeconds] + mix(fuel_[s], fuel_[s + 1]);
    m.revolutions = cycles * revolutions_[kCycleSeconds] + mix(revolutions_[s], revolutions_[s + 1]);
    return m;
}

}  // namespace sim
