#include "groups/can/can_panels.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/number_text.h"
#include "groups/can/can_names.h"
#include "groups/can/can_readings.h"

namespace {

using namespace can;

// A panel's value: the number and its text, or none and "НД".
struct Shown {
    std::optional<double> value;
    QString text;
};

Shown NotAvailable() {
    return {std::nullopt, kNotAvailable};
}

Shown Whole(std::int64_t value) {
    return {static_cast<double>(value), QString::number(value)};
}

Shown Degrees(std::int64_t value) {
    return {static_cast<double>(value), QString::number(value) + QStringLiteral(" °")};
}

// A value given exactly in units of 10^-decimals, shown by the float pattern with that many decimals.
Shown Decimal(std::int64_t units, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    return {static_cast<double>(units) / scale, DecimalPatternText(units, decimals)};
}

void Show(DecodedView& view, const QString& label, const ReadingDecl& reading, const Shown& shown) {
    view.Text(label, shown.text);
    view.Read(reading, shown.value, shown.text);
}

// A J1939 two-bit state: 0 off, 1 and 2 on, 3 not available.
void ShowBox(DecodedView& view, const QString& box, const ReadingDecl& reading, unsigned state) {
    if (state == 3) {
        view.Check(box, CheckState::Grey);
        view.Read(reading, std::nullopt, QString());
        return;
    }
    view.Check(box, state == 0 ? CheckState::Unchecked : CheckState::Checked);
    view.Read(reading, state == 0 ? 0 : 1, QString());
}

// CCVS: wheel-based speed (byte 3, whole km/h) and the switches.
void Ccvs(const CanFrame& f, DecodedView& view) {
    const ReadingSet& r = Readings();
    Show(view, kSpeed, r.speed, f.Byte(3) == 0xFF ? NotAvailable() : Whole(f.Byte(3)));
    ShowBox(view, kCruise, r.cruise, f.State(4, 1));
    ShowBox(view, kBrake, r.brake, f.State(4, 5));
    ShowBox(view, kClutch, r.clutch, f.State(4, 7));
    ShowBox(view, kParkingBrake, r.parkingBrake, f.State(1, 3));
}

// EEC2: accelerator pedal position, 0.4 % per bit.
void Eec2(const CanFrame& f, DecodedView& view) {
    Show(view, kAccel, Readings().accelerator,
         f.Byte(2) == 0xFF ? NotAvailable() : Decimal(f.Byte(2) * 40, 2));
}

// EEC1: engine speed in bytes 4-5, 0.125 rpm per bit, shown as whole revolutions.
void Eec1(const CanFrame& f, DecodedView& view) {
    Show(view, kEngineSpeed, Readings().engineSpeed,
         f.Byte(5) == 0xFF ? NotAvailable() : Whole(f.Word(4) / 8u));
}

// ET1: coolant and fuel 1 degree per bit from -40; oil 1/32 degree per bit from -273, whole degrees down.
void Et1(const CanFrame& f, DecodedView& view) {
    const ReadingSet& r = Readings();
    Show(view, kCoolantTemperature, r.coolant, f.Byte(1) == 0xFF ? NotAvailable() : Degrees(f.Byte(1) - 40));
    Show(view, kFuelTemperature, r.fuelTemperature,
         f.Byte(2) == 0xFF ? NotAvailable() : Degrees(f.Byte(2) - 40));
    Show(view, kOilTemperature, r.oil, f.Word(3) == 0xFFFF ? NotAvailable() : Degrees(f.Word(3) / 32 - 273));
}

// HOURS: total engine hours, 0.05 h per bit.
void Hours(const CanFrame& f, DecodedView& view) {
    Show(view, kEngineHours, Readings().engineHours,
         f.dataA == 0xFFFFFFFF ? NotAvailable() : Decimal(std::int64_t{f.dataA} * 50, 3));
}

// VDHR: total and trip distance, 5 m per bit (beyond 32 bits for large values).
void Vdhr(const CanFrame& f, DecodedView& view) {
    const ReadingSet& r = Readings();
    Show(view, kTotalDistance, r.totalDistance,
         f.dataA == 0xFFFFFFFF ? NotAvailable() : Whole(std::int64_t{f.dataA} * 5));
    Show(view, kTripDistance, r.tripDistance,
         f.dataB == 0xFFFFFFFF ? NotAvailable() : Whole(std::int64_t{f.dataB} * 5));
}

// SERV: distance to service in bytes 2-3, 5 km per bit from -160635 km (negative: overdue).
void Serv(const CanFrame& f, DecodedView& view) {
    Show(view, kServiceDistance, Readings().serviceDistance,
         f.Word(2) == 0xFFFF ? NotAvailable() : Whole(std::int64_t{f.Word(2)} * 5 - 160635));
}

// LFC: total fuel used, 0.5 l per bit, whole litres.
void Lfc(const CanFrame& f, DecodedView& view) {
    Show(view, kTotalFuel, Readings().totalFuel, f.dataB == 0xFFFFFFFF ? NotAvailable() : Whole(f.dataB / 2));
}

// LFE: fuel rate in bytes 1-2, 0.05 l/h per bit.
void Lfe(const CanFrame& f, DecodedView& view) {
    Show(view, kFuelRate, Readings().fuelRate,
         f.Word(1) == 0xFFFF ? NotAvailable() : Decimal(f.Word(1) * 50, 3));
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

ReadingRecord RecordOf(const CanFrame& frame) {
    ReadingRecord record{frame.identifier, frame.Group(), frame.Source(), {}};
    for (int n = 1; n <= 8; ++n) record.data[static_cast<std::size_t>(n - 1)] = frame.Byte(n);
    return record;
}

void MarkRecord(DecodedView& view, std::size_t first, const CanFrame& frame) {
    if (first >= view.readings.size()) return;
    const ReadingRecord record = RecordOf(frame);
    for (std::size_t i = first; i < view.readings.size(); ++i) view.readings[i].record = record;
}

void LightOnce(DecodedView& view, const QString& indicator) {
    if (std::find(view.lit.begin(), view.lit.end(), indicator) == view.lit.end()) view.Light(indicator);
}

bool DecodeCanPanel(const CanFrame& frame, DecodedView& view) {
    const PanelDecoding* panel = PanelOf(frame.Group());
    if (!panel) return false;
    const std::size_t first = view.readings.size();
    panel->decode(frame, view);
    MarkRecord(view, first, frame);
    view.Text(panel->idEdit, QString::asprintf("%08X", frame.identifier));
    LightOnce(view, panel->indicator);
    return true;
}
