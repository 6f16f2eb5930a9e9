#pragma once
// The seeded live scenario: what the tracker's peripherals report at a moment of scenario time. A vehicle
// idles, drives along a road and idles again in a 15-minute cycle; the GPS loses its fix for a while in
// each cycle; the driver's key touches the reader; inputs change now and then; the tanks drain.

#include <cstdint>
#include <vector>

#include "core/j1939_groups.h"
#include "core/sim_api.h"
#include "core/vehicle_profile.h"

namespace sim {

class Scenario {
  public:
    static constexpr std::int64_t kNoFixFromS = 300;  // seconds into each cycle
    static constexpr std::int64_t kNoFixToS = 345;
    // The vehicle's units restart while it stands after the drive: their fields read "not available".
    static constexpr std::int64_t kUnitsRestartFromS = 850;
    static constexpr std::int64_t kUnitsRestartToS = 860;

    explicit Scenario(std::uint32_t seed);

    TrackerState At(std::int64_t ms, std::uint8_t hardwareVersion) const;
    std::vector<BroadcastGroup> CanGroups(std::int64_t ms) const;
    const std::vector<OneWireAddress>& SensorAddresses() const { return sensors_; }
    const OneWireAddress& DriverKey() const { return driverKey_; }

  private:
    GpsState Gps(std::int64_t ms) const;
    void Position(double distanceM, std::int32_t& latitude, std::int32_t& longitude) const;
    double TankPercent(int tank, std::int64_t ms) const;

    std::uint32_t seed_;
    VehicleProfile profile_;
    std::vector<OneWireAddress> sensors_;  // two configured in the default record, one not
    OneWireAddress driverKey_{};
    double odometerBaseM_, hoursBase_, fuelBaseL_, serviceBaseKm_;
    double tankStart_[2];
    int inputPeriodS_[8];
};

// Raw converter reading for a voltage by the polynomial of the older hardware (inverse of its curve).
int PolynomialRaw(double volts);

}  // namespace sim
