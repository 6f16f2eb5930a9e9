#pragma once
// Readings of the CAN tab, declared once: keys, names, units and the controls that show them. Each carries
// the record it was decoded from. The display names are all here, for a translation to wrap.

#include <cstdint>

#include "base/readings.h"

namespace can {

struct ReadingSet {
    ReadingDecl speed;            // can.speed
    ReadingDecl cruise;           // can.cruise: the speed panel's state boxes, 0 or 1
    ReadingDecl clutch;           // can.clutch
    ReadingDecl brake;            // can.brake
    ReadingDecl parkingBrake;     // can.parking_brake
    ReadingDecl accelerator;      // can.accel
    ReadingDecl engineSpeed;      // can.engine_speed
    ReadingDecl coolant;          // can.coolant_temp
    ReadingDecl oil;              // can.oil_temp
    ReadingDecl fuelTemperature;  // can.fuel_temp
    ReadingDecl engineHours;      // can.engine_hours
    ReadingDecl totalDistance;    // can.total_distance
    ReadingDecl tripDistance;     // can.trip_distance
    ReadingDecl serviceDistance;  // can.service_distance: negative when the service is overdue
    ReadingDecl totalFuel;        // can.total_fuel
    ReadingDecl fuelRate;         // can.fuel_rate
    // Rows of the lists, one per row's key: a fuel level per identifier ("%08X"), an axle load per axle and
    // wheel column (AxleWheel).
    ReadingDecl fuelLevel;           // can.fuel_level.ID
    ReadingDecl fuelLevelConverter;  // can.fuel_level.ID.adc
    ReadingDecl axleLoad;            // can.axle_load.AXLE.WHEEL
};

const ReadingSet& Readings();
// The same, in the tab's order.
ReadingDecls ReadingList();

// The instance of an axle load: the axle number and the wheel column (1..16).
inline std::uint32_t AxleWheel(int axle, int column) {
    return static_cast<std::uint32_t>(axle) * 100u + static_cast<std::uint32_t>(column);
}

}  // namespace can
