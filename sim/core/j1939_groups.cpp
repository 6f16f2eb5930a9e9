#include "core/j1939_groups.h"

#include <algorithm>
#include <cmath>

namespace sim {

CanRecord MakeCanRecord(std::uint32_t identifier, const std::uint8_t (&b)[8]) {
    CanRecord r;
    r.identifier = identifier;
    r.dataA = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
              (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    r.dataB = static_cast<std::uint32_t>(b[4]) | (static_cast<std::uint32_t>(b[5]) << 8) |
              (static_cast<std::uint32_t>(b[6]) << 16) | (static_cast<std::uint32_t>(b[7]) << 24);
    return r;
}

namespace {

std::uint8_t Byte(double raw) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(raw), 0L, 0xFAL));
}
std::uint16_t Word(double raw) {
    return static_cast<std::uint16_t>(std::clamp(std::llround(raw), 0LL, 0xFAFFLL));
}
std::uint32_t Dword(double raw) {
    return static_cast<std::uint32_t>(std::clamp(std::llround(raw), 0LL, 0xFAFFFFFFLL));
}
std::uint8_t Lo(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}
std::uint8_t Hi(std::uint16_t w) {
    return static_cast<std::uint8_t>(w >> 8);
}
void PutDword(std::uint8_t* at, std::uint32_t d) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>((d >> (8 * i)) & 0xFF);
}

BroadcastGroup Group(std::uint32_t id, const std::uint8_t (&b)[8], std::uint32_t period,
                     std::uint32_t phase) {
    return BroadcastGroup{MakeCanRecord(id, b), period, phase};
}

// Axle-load frame: byte 1 axle (high nibble) and tire (low nibble), bytes 2-3 load at 0.5 kg per bit.
BroadcastGroup AxleFrame(std::uint32_t id, int axle, int tire, double kg, std::uint32_t phase) {
    const std::uint16_t w = Word(kg * 2);
    const std::uint8_t b[8] = {
        static_cast<std::uint8_t>((axle << 4) | tire), Lo(w), Hi(w), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return Group(id, b, 1000, phase);
}

}  // namespace

std::vector<BroadcastGroup> VehicleGroups(const VehicleReadings& v) {
    std::vector<BroadcastGroup> groups;
    const bool na = v.unitsRestarting;
    {  // EEC1: torque mode, demand and actual torque (offset -125 %), engine speed 0.125 rpm per bit
        const std::uint16_t rpm = na ? 0xFFFF : Word(v.engineRpm * 8);
        const std::uint8_t b[8] = {
            0xF1, Byte(v.pedalPercent * 0.9 + 125), Byte(v.loadPercent + 125), Lo(rpm), Hi(rpm), 0x00, 0xF3,
            0xFF};
        groups.push_back(Group(0x0CF00400, b, 20, 3));
    }
    {  // EEC2: idle switch, accelerator pedal 0.4 % per bit, engine load 1 % per bit
        const std::uint8_t idle = v.pedalPercent < 1 ? 0x01 : 0x00;
        const std::uint8_t b[8] = {static_cast<std::uint8_t>(0xF0 | idle),
                                   na ? std::uint8_t{0xFF} : Byte(v.pedalPercent / 0.4),
                                   Byte(v.loadPercent),
                                   0xFF,
                                   0xFF,
                                   0xFF,
                                   0xFF,
                                   0xFF};
        groups.push_back(Group(0x0CF00300, b, 50, 11));
    }
    {  // CCVS: parking brake, wheel speed 1/256 km/h per bit, cruise and brake states; no clutch switch
        const std::uint16_t speed = na ? 0xFFFF : Word(v.speedKmh * 256);
        const std::uint8_t byte1 =
            na ? 0xFF : static_cast<std::uint8_t>(0xF3 | (v.parkingBrake ? 0x04 : 0x00));
        const std::uint8_t byte4 =
            na ? 0xFF
               : static_cast<std::uint8_t>((v.cruise ? 0x01 : 0x00) | (v.braking ? 0x10 : 0x00) | 0xC0);
        const std::uint8_t b[8] = {
            byte1, Lo(speed), Hi(speed), byte4, v.cruise ? Byte(v.speedKmh) : std::uint8_t{0xFF},
            0xFF,  0xFF,      0xFF};
        groups.push_back(Group(0x18FEF100, b, 100, 27));
    }
    {  // LFE: fuel rate 0.05 l/h per bit, instantaneous economy 1/512 km/l per bit, throttle 0.4 %
        const std::uint16_t rate = na ? 0xFFFF : Word(v.fuelRateLph / 0.05);
        const double economy = v.fuelRateLph > 0 ? v.speedKmh / v.fuelRateLph : 0;
        const std::uint16_t inst = Word(economy * 512);
        const std::uint8_t b[8] = {
            Lo(rate), Hi(rate), Lo(inst), Hi(inst), 0xFF, 0xFF, Byte(v.pedalPercent / 0.4), 0xFF};
        groups.push_back(Group(0x18FEF200, b, 100, 41));
    }
    {  // ET1: coolant and fuel 1 degree per bit offset -40, oil 1/32 degree offset -273
        const std::uint16_t oil = na ? 0xFFFF : Word((v.oilC + 273) / 0.03125);
        const std::uint8_t coolant = na ? 0xFF : Byte(v.coolantC + 40);
        const std::uint8_t fuel = na ? 0xFF : Byte(v.fuelC + 40);
        const std::uint8_t b[8] = {coolant, fuel, Lo(oil), Hi(oil), 0xFF, 0xFF, 0xFF, 0xFF};
        groups.push_back(Group(0x18FEEE00, b, 1000, 130));
    }
    {  // HOURS: 0.05 h per bit; total revolutions 1000 per bit
        std::uint8_t b[8];
        PutDword(b, na ? 0xFFFFFFFF : Dword(v.engineHours / 0.05));
        PutDword(b + 4, na ? 0xFFFFFFFF : Dword(v.totalRevolutions / 1000));
        groups.push_back(Group(0x18FEE500, b, 1000, 270));
    }
    {  // VDHR from the tachograph: total and trip distance, 5 m per bit
        std::uint8_t b[8];
        PutDword(b, na ? 0xFFFFFFFF : Dword(v.odometerM / 5));
        PutDword(b + 4, na ? 0xFFFFFFFF : Dword(v.tripM / 5));
        groups.push_back(Group(0x18FEC1EE, b, 1000, 410));
    }
    {  // SERV: distance to service, 5 km per bit offset -160635 km; no time-based service. Sent every two
       // seconds, so that a look of a few seconds sees it.
        const std::uint16_t km = na ? 0xFFFF : Word((v.serviceKm + 160635) / 5);
        const std::uint8_t b[8] = {0x01, Lo(km), Hi(km), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        groups.push_back(Group(0x18FEC017, b, 2000, 1700));
    }
    {  // LFC: trip and total fuel, 0.5 l per bit
        std::uint8_t b[8];
        PutDword(b, na ? 0xFFFFFFFF : Dword(v.tripFuelL * 2));
        PutDword(b + 4, na ? 0xFFFFFFFF : Dword(v.totalFuelL * 2));
        groups.push_back(Group(0x18FEE900, b, 1000, 530));
    }
    {  // DD from the instrument cluster (tank 1) and the body controller (tank 2): fuel level 0.4 % per bit
        const std::uint8_t b1[8] = {
            Byte(82 / 0.4), Byte(v.tank1Percent / 0.4), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        groups.push_back(Group(0x18FEFC17, b1, 1000, 610));
        const std::uint8_t b2[8] = {0xFF, Byte(v.tank2Percent / 0.4), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        groups.push_back(Group(0x18FEFC21, b2, 1000, 860));
    }
    {  // VW: the front axle's two tires from the brake controller, the rear axle's four from the suspension
        const int front = static_cast<int>(v.broadcastIndex % 2);
        const int rear = static_cast<int>(v.broadcastIndex % 4);
        groups.push_back(AxleFrame(0x18FEEA0B, 1, 1 + front, 3120 + front * 35, 700));
        groups.push_back(AxleFrame(0x18FEEA2F, 2, 1 + rear, 2480 + rear * 40 + (rear >= 2 ? 15 : 0), 950));
    }
    {  // groups the display does not decode: ambient conditions, electrical power, engine fluids, a
       // proprietary one
        const std::uint16_t ambient = Word((v.ambientC + 273) / 0.03125);
        const std::uint16_t cab = Word((v.cabC + 273) / 0.03125);
        const std::uint8_t amb[8] = {Byte(99.5 / 0.5),      Lo(cab), Hi(cab), Lo(ambient), Hi(ambient),
                                     Byte(v.ambientC + 40), 0xFF,    0xFF};
        groups.push_back(Group(0x18FEF500, amb, 1000, 320));
        const std::uint16_t battery = Word(v.batteryV / 0.05);
        const std::uint8_t vep[8] = {
            0xFF, Byte(v.engineRpm > 300 ? 42 : 0), 0xFF, 0xFF, Lo(battery), Hi(battery), 0xFF, 0xFF};
        groups.push_back(Group(0x18FEF700, vep, 1000, 480));
        const std::uint8_t efl[8] = {
            0xFF, 0xFF, Byte(88 / 0.4), Byte((v.engineRpm > 300 ? 320 + v.engineRpm * 0.1 : 0) / 4),
            0xFF, 0xFF, 0xFF,           Byte(95 / 0.4)};
        groups.push_back(Group(0x18FEEF00, efl, 500, 220));
        const std::uint8_t prop[8] = {
            0x5A, static_cast<std::uint8_t>(v.broadcastIndex & 0xFF), 0x00, 0x12, 0x34, 0xFF, 0xFF, 0x00};
        groups.push_back(Group(0x18FF3103, prop, 100, 57));
    }
    return groups;
}

}  // namespace sim
