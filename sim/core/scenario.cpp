/*
 * Computes the simulated tracker's readings from scenario time, the seed and the hardware version.
 * The constructor draws the fixed per-seed values (sensor and key addresses, meter bases, tank
 * starts, input periods) from one SeededRandom in a set order. At and CanGroups combine the
 * VehicleProfile moment with sine waves, hashed noise and time windows within each cycle. Noise
 * and input changes come from MixHash rather than a running generator, so they do not depend on
 * the order of calls. Position maps distance travelled onto a fixed road, and Gps freezes it
 * during the no-fix window.
 */
#include "core/scenario.h"

#include <algorithm>
#include <cmath>

#include "core/one_wire.h"
#include "core/seeded_random.h"

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::int64_t kCycleMs = std::int64_t{VehicleProfile::kCycleSeconds} * 1000;
constexpr std::int64_t kTimeBase = 1765872000;  // the scenario's first fix, 2025-12-16 08:00:00 UTC

// A road out of the city to the north-west, as (latitude, longitude) in degrees.
constexpr double kRoad[][2] = {{55.751244, 37.618423}, {55.760110, 37.609980}, {55.771205, 37.595012},
                               {55.785030, 37.578001}, {55.800420, 37.540130}, {55.815260, 37.500040}};

double Polynomial(double x) {
    return 8.3166445e-11 * x * x * x * x - 1.0739501e-7 * x * x * x + 4.4630191e-5 * x * x + 0.0172257 * x;
}

// Sine of the time for a period given in seconds, ranging from -1 to 1.
double Wave(std::int64_t ms, double periodS) {
    return std::sin(2 * kPi * static_cast<double>(ms) / (periodS * 1000));
}

// A whole number in [-amplitude, amplitude] that stays the same for each 250 ms slot of a channel.
// Amplitude 3 gives h % 7 - 3, so -3 to 3.
int Noise(std::uint32_t seed, std::uint64_t channel, std::int64_t ms, int amplitude) {
    const std::uint64_t h = MixHash(seed, channel, static_cast<std::uint64_t>(ms / 250));
    return static_cast<int>(h % static_cast<std::uint64_t>(2 * amplitude + 1)) - amplitude;
}

// Whether the time falls in [fromS, toS) seconds into its cycle. A large toS such as 1e9 means
// from fromS to the end of the cycle.
bool Within(std::int64_t ms, double fromS, double toS) {
    const double s = static_cast<double>(ms % kCycleMs) / 1000.0;
    return s >= fromS && s < toS;
}

}  // namespace

// Binary search for the smallest raw value from 0 to 1023 whose curve voltage is at least volts.
// Volts of 0 or less give 0, and volts above the curve's value at 1023 give 1023.
int PolynomialRaw(double volts) {
    int low = 0, high = 1023;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (Polynomial(mid) < volts)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

Scenario::Scenario(std::uint32_t seed) : seed_(seed), profile_(seed) {
    // Every value below is drawn in this order from one generator, so inserting a draw changes all
    // later values for a given seed.
    SeededRandom random(0x5EED0000ull + seed);
    for (int i = 0; i < 3; ++i)
        sensors_.push_back(MakeOneWireAddress(0x28, random.Next() & 0xFFFFFFFFFFFFull));
    driverKey_ = MakeOneWireAddress(0x01, random.Next() & 0xFFFFFFFFFFFFull);
    // The odometer base is a whole number of kilometres, held in metres. Engine hours are rounded
    // down to 0.05 h: 4321.37 becomes 86427 / 20 = 4321.35.
    odometerBaseM_ = std::floor(random.Uniform(120000, 480000)) * 1000;
    hoursBase_ = std::floor(random.Uniform(3000, 12000) * 20) / 20;
    fuelBaseL_ = std::floor(random.Uniform(40000, 160000));
    serviceBaseKm_ = std::floor(random.Uniform(800, 14000));
    tankStart_[0] = random.Uniform(2600, 3900);
    tankStart_[1] = random.Uniform(2200, 3600);
    // Truncation gives whole periods from 30 to 179 seconds.
    for (int& p : inputPeriodS_) p = static_cast<int>(random.Uniform(30, 180));
}

double Scenario::TankPercent(int tank, std::int64_t ms) const {
    // The two tanks share the fuel; each is refilled once it runs low.
    const double used = profile_.At(ms).fuelL * (tank == 0 ? 0.6 : 0.4);
    // Levels are in raw 0..4095 units. The level falls by 10.2 per litre used and wraps modulo
    // 3400, so on passing 600 it jumps back to 4000 as a refill. A tank starting at 3000 that has
    // used 50 L gives 4000 - (1000 + 510) = 2490, which is 60.8 percent.
    const double level = 4000 - std::fmod((4000 - tankStart_[tank]) + used * 10.2, 3400);
    return level / 4095 * 100;
}

void Scenario::Position(double distanceM, std::int32_t& latitude, std::int32_t& longitude) const {
    constexpr int n = sizeof kRoad / sizeof kRoad[0];
    double lengths[n - 1];
    double total = 0;
    for (int i = 0; i + 1 < n; ++i) {
        // Degree differences are scaled to metres, with longitude narrowed by the cosine of the
        // segment's starting latitude, so the lengths compare directly with distanceM.
        const double dy = (kRoad[i + 1][0] - kRoad[i][0]) * 111320;
        const double dx = (kRoad[i + 1][1] - kRoad[i][1]) * 111320 * std::cos(kRoad[i][0] * kPi / 180);
        lengths[i] = std::sqrt(dx * dx + dy * dy);
        total += lengths[i];
    }
    // Out along the road and back again.
    double d = std::fmod(distanceM, 2 * total);
    // Distance is folded over a round trip: on a 6000 m road, 9000 m becomes 3000 m from the start
    // on the way back.
    if (d > total) d = 2 * total - d;
    int i = 0;
    while (i < n - 2 && d > lengths[i]) d -= lengths[i++];
    const double f = std::clamp(d / lengths[i], 0.0, 1.0);
    // Coordinates are interpolated linearly in degrees and returned as whole microdegrees.
    latitude =
        static_cast<std::int32_t>(std::lround((kRoad[i][0] + (kRoad[i + 1][0] - kRoad[i][0]) * f) * 1e6));
    longitude =
        static_cast<std::int32_t>(std::lround((kRoad[i][1] + (kRoad[i + 1][1] - kRoad[i][1]) * f) * 1e6));
}

GpsState Scenario::Gps(std::int64_t ms) const {
    GpsState gps;
    gps.time = kTimeBase + ms / 1000;
    gps.antenna = 988 + Noise(seed_, 40, ms, 4);
    const bool noFix = Within(ms, kNoFixFromS, kNoFixToS);
    if (noFix) {
        // The receiver keeps the last position it had.
        const std::int64_t lostAt = (ms / kCycleMs) * kCycleMs + kNoFixFromS * 1000;
        Position(profile_.At(lostAt).distanceM, gps.latitude, gps.longitude);
        gps.valid = false;
        // Without a fix there are 0 to 2 satellites, changing each second; with a fix there are 7
        // to 11, changing every 5 seconds.
        gps.satellites = static_cast<int>(MixHash(seed_, 41, ms / 1000) % 3);
    } else {
        Position(profile_.At(ms).distanceM, gps.latitude, gps.longitude);
        gps.valid = true;
        gps.satellites = 7 + static_cast<int>(MixHash(seed_, 42, ms / 5000) % 5);
    }
    return gps;
}

TrackerState Scenario::At(std::int64_t ms, std::uint8_t hardwareVersion) const {
    // Negative times are treated as the scenario's start.
    if (ms < 0) ms = 0;
    const VehicleMoment m = profile_.At(ms);
    TrackerState s;
    s.inputs[0] = 1;  // ignition: the engine runs throughout
    s.inputs[1] = (Within(ms, 12, 26) || Within(ms, 840, 858)) ? 1 : 0;  // driver's door while standing
    for (int i = 2; i < 8; ++i) {
        // Each input keeps its value for its own period and is on when the hash for that period is
        // divisible by 4.
        const std::uint64_t h =
            MixHash(seed_, 100 + i, static_cast<std::uint64_t>(ms / 1000 / inputPeriodS_[i]));
        s.inputs[i] = (h % 4 == 0) ? 1 : 0;
    }
    s.analog1 = static_cast<int>(std::lround(310 + 25 * Wave(ms, 47))) + Noise(seed_, 1, ms, 3);
    s.analog2 = 516 + Noise(seed_, 2, ms, 4);
    const double supplyV = hardwareVersion >= 4 ? 27.9 : 13.9;
    const int supplyRaw =
        hardwareVersion >= 4 ? static_cast<int>(std::lround(supplyV / 0.035)) : PolynomialRaw(supplyV);
    s.supply = supplyRaw + Noise(seed_, 3, ms, 2);
    s.backup = PolynomialRaw(4.05) + Noise(seed_, 4, ms, 1);

    // Counter 1: fuel flow meter at 100 pulses per litre; 2: wheel sensor at 4 pulses per metre;
    // 3: one pulse per engine revolution; 4: door openings; the others are not wired.
    s.counterTotals[0] = static_cast<std::uint32_t>(std::llround(std::floor(m.fuelL * 100)));
    // Frequencies are stored as hundredths of pulses per second. 18 L/h is 0.5 pulses/s, stored as
    // 50; 36 km/h is 40 pulses/s, stored as 4000.
    s.counterFrequencies[0] = static_cast<int>(std::lround(m.fuelRateLph * 100 / 3600 * 100));
    s.counterTotals[1] = static_cast<std::uint32_t>(std::llround(std::floor(m.distanceM * 4)));
    s.counterFrequencies[1] = static_cast<int>(std::lround(m.speedKmh / 3.6 * 4 * 100));
    s.counterTotals[2] = static_cast<std::uint32_t>(std::llround(std::floor(m.revolutions)));
    s.counterFrequencies[2] = static_cast<int>(std::lround(m.engineRpm / 60 * 100));
    const std::int64_t cycles = ms / kCycleMs;
    // Counts two door openings for each finished cycle, plus those already passed in the current
    // one. At 850 s into the fourth cycle this gives 3*2 + 1 + 1 = 8.
    s.counterTotals[3] = static_cast<std::uint32_t>(cycles * 2 + (Within(ms, 12, 1e9) ? 1 : 0) +
                                                    (Within(ms, 840, 1e9) ? 1 : 0));

    for (int tank = 0; tank < 2; ++tank) {
        LlsSensor sensor;
        sensor.address = tank + 1;
        sensor.level = static_cast<int>(std::lround(TankPercent(tank, ms) / 100 * 4095));
        sensor.temperature = static_cast<int>(std::lround(9 + tank * 2 + 3 * Wave(ms, 1800)));
        s.lls.push_back(sensor);
    }

    // Coolant warms from 60 toward 86 degrees with a 300 s time constant, the same value CanGroups
    // reports. The third sensor reads 20 degrees below it.
    const double coolant = 86 - 26 * std::exp(-static_cast<double>(ms) / 300000.0);
    const double temps[3] = {21.0 + 1.5 * Wave(ms, 600), -18.0 + 0.8 * Wave(ms, 420), coolant - 20};
    for (int i = 0; i < 3; ++i) {
        OneWireSensor sensor;
        sensor.address = sensors_[i];
        // Readings are (temperature + 55) in sixteenths of a degree: 21 degrees gives 76 * 16 =
        // 1216.
        sensor.reading = static_cast<int>(std::lround((temps[i] + 55) * 16));
        s.sensors.push_back(sensor);
    }
    // The key is reported only while it touches the reader, during these two windows of each
    // cycle.
    if (Within(ms, 20, 24) || Within(ms, 800, 803)) s.iButtons.push_back(driverKey_);

    s.gps = Gps(ms);
    for (const BroadcastGroup& g : CanGroups(ms)) s.can.push_back(g.record);
    return s;
}

std::vector<BroadcastGroup> Scenario::CanGroups(std::int64_t ms) const {
    if (ms < 0) ms = 0;
    const VehicleMoment m = profile_.At(ms);
    VehicleReadings v;
    v.speedKmh = m.speedKmh;
    v.engineRpm = m.engineRpm;
    v.pedalPercent = m.pedalPercent;
    v.loadPercent = m.engineLoadPercent;
    v.fuelRateLph = m.fuelRateLph;
    v.braking = m.braking;
    v.cruise = m.cruise;
    v.parkingBrake = m.parkingBrake;
    v.coolantC = 86 - 26 * std::exp(-static_cast<double>(ms) / 300000.0);
    v.oilC = v.coolantC + 6 + 0.5 * Wave(ms, 90);
    v.ambientC = 4 + 2 * Wave(ms, 3600);
    v.fuelC = v.ambientC + 0.25 * (v.coolantC - v.ambientC);  // the returning fuel warms the tank
    v.cabC = 21 + Wave(ms, 600);
    v.engineHours = hoursBase_ + static_cast<double>(ms) / 3600000.0;
    v.totalRevolutions = hoursBase_ * 60 * 1100 + m.revolutions;
    v.odometerM = odometerBaseM_ + m.distanceM;
    v.tripM = m.distanceM;
    v.serviceKm = serviceBaseKm_ - m.distanceM / 1000;
    v.totalFuelL = fuelBaseL_ + m.fuelL;
    v.tripFuelL = m.fuelL;
    v.tank1Percent = TankPercent(0, ms);
    v.tank2Percent = TankPercent(1, ms);
    v.batteryV = 27.9 + Noise(seed_, 3, ms, 2) * 0.035;
    // The broadcast index advances once per second of scenario time.
    v.broadcastIndex = ms / 1000;
    v.unitsRestarting = Within(ms, kUnitsRestartFromS, kUnitsRestartToS);
    return VehicleGroups(v);
}

}  // namespace sim
