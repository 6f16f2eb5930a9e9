#include "groups/can/can_panels.h"

#include <algorithm>
#include <array>

#include "base/number_text.h"
#include "groups/can/can_names.h"

namespace {

using namespace can;

QString Whole(std::uint64_t value) {
    return QString::number(value);
}

QString Degrees(std::int64_t value) {
    return QString::number(value) + QStringLiteral(" °");
}

// A J1939 two-bit state: 0 off, 1 and 2 on, 3 not available.
CheckState BoxState(unsigned state) {
    if (state == 3) return CheckState::Grey;
    return state == 0 ? CheckState::Unchecked : CheckState::Checked;
}

// CCVS: wheel-based speed (byte 3, whole km/h) and the switches.
void Ccvs(const CanFrame& f, DecodedView& view) {
    view.Text(kSpeed, f.Byte(3) == 0xFF ? kNotAvailable : Whole(f.Byte(3)));
    view.Check(kCruise, BoxState(f.State(4, 1)));
    view.Check(kBrake, BoxState(f.State(4, 5)));
    view.Check(kClutch, BoxState(f.State(4, 7)));
    view.Check(kParkingBrake, BoxState(f.State(1, 3)));
}

// EEC2: accelerator pedal position, 0.4 % per bit.
void Eec2(const CanFrame& f, DecodedView& view) {
    view.Text(kAccel, f.Byte(2) == 0xFF ? kNotAvailable : DecimalPatternText(f.Byte(2) * 40, 2));
}

// EEC1: engine speed in bytes 4-5, 0.125 rpm per bit, shown as whole revolutions.
void Eec1(const CanFrame& f, DecodedView& view) {
    view.Text(kEngineSpeed, f.Byte(5) == 0xFF ? kNotAvailable : Whole(f.Word(4) / 8u));
}

// ET1: coolant and fuel 1 degree per bit from -40; oil 1/32 degree per bit from -273, whole degrees down.
void Et1(const CanFrame& f, DecodedView& view) {
    view.Text(kCoolantTemperature, f.Byte(1) == 0xFF ? kNotAvailable : Degrees(f.Byte(1) - 40));
    view.Text(kFuelTemperature, f.Byte(2) == 0xFF ? kNotAvailable : Degrees(f.Byte(2) - 40));
    view.Text(kOilTemperature, f.Word(3) == 0xFFFF ? kNotAvailable : Degrees(f.Word(3) / 32 - 273));
}

// HOURS: total engine hours, 0.05 h per bit.
void Hours(const CanFrame& f, DecodedView& view) {
    view.Text(kEngineHours,
              f.dataA == 0xFFFFFFFF ? kNotAvailable : DecimalPatternText(std::int64_t{f.dataA} * 50, 3));
}

// VDHR: total and trip distance, 5 m per bit (beyond 32 bits for large values).
void Vdhr(const CanFrame& f, DecodedView& view) {
    view.Text(kTotalDistance, f.dataA == 0xFFFFFFFF ? kNotAvailable : Whole(std::uint64_t{f.dataA} * 5));
    view.Text(kTripDistance, f.dataB == 0xFFFFFFFF ? kNotAvailable : Whole(std::uint64_t{f.dataB} * 5));
}

// SERV: distance to service in bytes 2-3, 5 km per bit from -160635 km (negative: overdue).
void Serv(const CanFrame& f, DecodedView& view) {
    view.Text(kServiceDistance,
              f.Word(2) == 0xFFFF ? kNotAvailable : QString::number(std::int64_t{f.Word(2)} * 5 - 160635));
}

// LFC: total fuel used, 0.5 l per bit, whole litres.
void Lfc(const CanFrame& f, DecodedView& view) {
    view.Text(kTotalFuel, f.dataB == 0xFFFFFFFF ? kNotAvailable : Whole(f.dataB / 2));
}

// LFE: fuel rate in bytes 1-2, 0.05 l/h per bit.
void Lfe(const CanFrame& f, DecodedView& view) {
    view.Text(kFuelRate, f.Word(1) == 0xFFFF ? kNotAvailable : DecimalPatternText(f.Word(1) * 50, 3));
}

struct PanelDecoding {
    std::uint16_t group;
    void (*decode)(const CanFrame&, DecodedView&);
    const QString& idEdit;
    const QString& indicator;
};

const PanelDecoding* PanelOf(std::uint16_t group) {
    static const std::array<PanelDecoding, 9> panels = {{
        {0xFEF1, Ccvs, kIdSpeed, kSpeedIndicator},
        {0xF003, Eec2, kIdAccel, kAccelIndicator},
        {0xF004, Eec1, kIdEngineSpeed, kEngineSpeedIndicator},
        {0xFEEE, Et1, kIdTemperatures, kTemperaturesIndicator},
        {0xFEE5, Hours, kIdEngineHours, kEngineHoursIndicator},
        {0xFEC1, Vdhr, kIdTotalDistance, kDistancesIndicator},
        {0xFEC0, Serv, kIdServiceDistance, kServiceDistanceIndicator},
        {0xFEE9, Lfc, kIdTotalFuel, kTotalFuelIndicator},
        {0xFEF2, Lfe, kIdFuelRate, kFuelRateIndicator},
    }};
    const auto it = std::find_if(panels.begin(), panels.end(),
                                 [group](const PanelDecoding& panel) { return panel.group == group; });
    return it == panels.end() ? nullptr : &*it;
}

}  // namespace

void LightOnce(DecodedView& view, const QString& indicator) {
    if (std::find(view.lit.begin(), view.lit.end(), indicator) == view.lit.end()) view.Light(indicator);
}

bool DecodeCanPanel(const CanFrame& frame, DecodedView& view) {
    const PanelDecoding* panel = PanelOf(frame.Group());
    if (!panel) return false;
    panel->decode(frame, view);
    view.Text(panel->idEdit, QString::asprintf("%08X", frame.identifier));
    LightOnce(view, panel->indicator);
    return true;
}
