/*
 * Turns an inputs reply into a DecodedView. DecodeInputs parses the reply. When all its numbers
 * came, ShowComplete writes the inputs' values and pictures, both analog channels and the two
 * supplies, each with its readings. Otherwise ShowDashes writes dashes, empty bars and readings
 * without values. The indicators light in both cases. InputsView reads the multipliers from the
 * screen before decoding, InputsResetView clears the group and marks the outputs as unknown, and
 * OutputsView records which outputs the tracker confirmed.
 */
#include "groups/inputs/inputs_decoder.h"

#include "base/number_text.h"
#include "groups/inputs/inputs_names.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/inputs/inputs_reply.h"

namespace inputs {
namespace {

const QString kDash = QStringLiteral("-");

void ShowPictures(DecodedView& view, const InputsReply& reply) {
    for (int n = 1; n <= kDiscreteCount; ++n) {
        // Inputs 1-4 switch to ground, so a set input is an open contact; 5-8 switch to the plus supply.
        const bool set = reply.discrete(n) != 0;
        // Example: input 2 reading 1 is set, so its contact is open and dIn2ImgR shows; input 6
        // reading 1 is closed, so dIn6ImgZ shows. Any nonzero value counts as set.
        const bool closed = n <= 4 ? !set : set;
        view.Visible(ClosedPicture(n), closed);
        view.Visible(OpenPicture(n), !closed);
    }
}

void ShowAnalog(DecodedView& view, int n, std::int32_t raw, double factor, double multiplier) {
    // Both products are taken in long double, and the product uses the raw reading rather than the
    // volts.
    const long double volts = static_cast<long double>(raw) * factor;
    const long double product = static_cast<long double>(multiplier) * raw;
    const QString value = RawVoltsText(raw, volts);
    const QString calc = GeneralFloatText(product);
    view.Text(n == 1 ? kAinVal1 : kAinVal2, value);
    view.Text(n == 1 ? kAinCalc1 : kAinCalc2, calc);
    // The bar is set to the raw reading, and all three readings share instance n, which keeps
    // channels 1 and 2 apart.
    view.Bar(AnalogBar(n), raw);
    const auto instance = static_cast<std::uint32_t>(n);
    view.Read(Readings().analogRaw, instance, raw, value);
    view.Read(Readings().analogVolts, instance, static_cast<double>(volts), value);
    view.Read(Readings().analogProduct, instance, static_cast<double>(product), calc);
}

// The supply or the backup battery: the same text in both labels, the bar at the raw reading.
void ShowSupply(DecodedView& view, std::int32_t raw, long double volts, const QString& valueLabel,
                const QString& calcLabel, int bar, const ReadingDecl& rawReading,
                const ReadingDecl& voltsReading) {
    const QString text = RawVoltsText(raw, volts);
    // The caller passes the bar numbers: 3 for the supply and 4 for the backup.
    view.Text(valueLabel, text).Text(calcLabel, text).Bar(AnalogBar(bar), raw);
    view.Read(rawReading, raw, text);
    view.Read(voltsReading, static_cast<double>(volts), text);
}

void ShowComplete(DecodedView& view, const InputsReply& reply, std::uint8_t hardwareVersion, double m1,
                  double m2) {
    for (int n = 1; n <= kDiscreteCount; ++n) {
        // The text is the number as received, while the reading is 0 or 1: a value of 2 shows "2"
        // and is recorded as 1.
        const QString text = QString::number(reply.discrete(n));
        view.Text(InputValue(n), text);
        view.Read(Readings().discrete, static_cast<std::uint32_t>(n), reply.discrete(n) != 0 ? 1 : 0, text);
    }
    ShowPictures(view, reply);
    ShowAnalog(view, 1, reply.analog1(), kAnalog1Factor, m1);
    ShowAnalog(view, 2, reply.analog2(), kAnalog2Factor, m2);
    // The supply's formula depends on the hardware version, while the backup always passes true.
    ShowSupply(view, reply.supply(), SupplyVoltage(reply.supply(), SupplyUsesPolynomial(hardwareVersion)),
               kPowerVal, kPowerCalc, 3, Readings().supplyRaw, Readings().supplyVolts);
    ShowSupply(view, reply.backup(), SupplyVoltage(reply.backup(), true), kReservPowerVal, kReservPowerCalc,
               4, Readings().backupRaw, Readings().backupVolts);
}

// Every reading of the inputs' labels without a value, as the dashes show them.
void NoInputReadings(DecodedView& view) {
    for (int n = 1; n <= kDiscreteCount; ++n)
        view.Read(Readings().discrete, static_cast<std::uint32_t>(n), std::nullopt, kDash);
    for (std::uint32_t n = 1; n <= 2; ++n) {
        for (const ReadingDecl* reading :
             {&Readings().analogRaw, &Readings().analogVolts, &Readings().analogProduct})
            view.Read(*reading, n, std::nullopt, kDash);
    }
    for (const ReadingDecl* reading :
         {&Readings().supplyRaw, &Readings().supplyVolts, &Readings().backupRaw, &Readings().backupVolts})
        view.Read(*reading, std::nullopt, kDash);
}

void ShowDashes(DecodedView& view) {
    for (int n = 1; n <= kDiscreteCount; ++n) view.Text(InputValue(n), kDash);
    for (const QString& name : {kAinVal1, kAinVal2, kAinCalc1, kAinCalc2, kPowerVal, kReservPowerVal,
                                kPowerCalc, kReservPowerCalc}) {
        view.Text(name, kDash);
    }
    // Every bar from 1 to kAnalogPanelCount drops to 0; the pictures are not touched and keep
    // their last state.
    for (int n = 1; n <= kAnalogPanelCount; ++n) view.Bar(AnalogBar(n), 0);
    NoInputReadings(view);
}

}  // namespace
}  // namespace inputs

DecodedView DecodeInputs(std::string_view replyText, std::uint8_t hardwareVersion, double multiplier1,
                         double multiplier2) {
    using namespace inputs;
    DecodedView view;
    const InputsReply reply = ParseInputsReply(replyText);
    if (reply.complete()) {
        ShowComplete(view, reply, hardwareVersion, multiplier1, multiplier2);
    } else {
        ShowDashes(view);
    }
    // This runs after either branch, so an incomplete reply still lights every indicator.
    for (int n = 1; n <= kDiscreteCount; ++n) view.Light(InputIndicator(n));
    for (int n = 1; n <= kAnalogPanelCount; ++n) view.Light(AnalogIndicator(n));
    return view;
}

DecodedView InputsView(std::string_view replyText, std::uint8_t hardwareVersion, const ScreenReader& screen) {
    // The multipliers are read from the two edits as they stand when the display runs.
    return DecodeInputs(replyText, hardwareVersion, ReadMultiplier(screen.Text(inputs::kAin1Mult)),
                        ReadMultiplier(screen.Text(inputs::kAin2Mult)));
}

DecodedView InputsResetView() {
    using namespace inputs;
    DecodedView view;
    for (const QString& name : {kAinVal1, kAinVal2, kAinCalc1, kAinCalc2}) view.Text(name, kDash);
    view.Bar(AnalogBar(1), 0).Bar(AnalogBar(2), 0);
    for (const QString& name : {kPowerVal, kReservPowerVal, kPowerCalc, kReservPowerCalc})
        view.Text(name, kDash);
    view.Bar(AnalogBar(3), 0).Bar(AnalogBar(4), 0);
    for (int n = 1; n <= kDiscreteCount; ++n) view.Text(InputValue(n), kDash);
    NoInputReadings(view);
    // Not known until the tracker confirms them in this poll run.
    for (std::uint32_t n = 1; n <= 2; ++n) view.Read(Readings().output, n, std::nullopt, QString());
    return view;
}

DecodedView OutputsView(const std::array<bool, 2>& confirmed) {
    DecodedView view;
    for (std::uint32_t n = 1; n <= 2; ++n)
        view.Read(inputs::Readings().output, n, confirmed[n - 1] ? 1 : 0, QString());
    return view;
}
