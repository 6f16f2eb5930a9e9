#include "groups/inputs/inputs_decoder.h"

#include "base/number_text.h"
#include "groups/inputs/inputs_names.h"
#include "groups/inputs/inputs_reply.h"

namespace inputs {
namespace {

const QString kDash = QStringLiteral("-");

void ShowPictures(DecodedView& view, const InputsReply& reply) {
    for (int n = 1; n <= kDiscreteCount; ++n) {
        // Inputs 1-4 switch to ground, so a set input is an open contact; 5-8 switch to the plus supply.
        const bool set = reply.discrete(n) != 0;
        const bool closed = n <= 4 ? !set : set;
        view.Visible(ClosedPicture(n), closed);
        view.Visible(OpenPicture(n), !closed);
    }
}

void ShowAnalog(DecodedView& view, int n, std::int32_t raw, double factor, double multiplier) {
    view.Text(n == 1 ? kAinVal1 : kAinVal2, RawVoltsText(raw, static_cast<long double>(raw) * factor));
    view.Text(n == 1 ? kAinCalc1 : kAinCalc2, GeneralFloatText(static_cast<long double>(multiplier) * raw));
    view.Bar(AnalogBar(n), raw);
}

void ShowComplete(DecodedView& view, const InputsReply& reply, std::uint8_t hardwareVersion, double m1,
                  double m2) {
    for (int n = 1; n <= kDiscreteCount; ++n) view.Text(InputValue(n), QString::number(reply.discrete(n)));
    ShowPictures(view, reply);
    ShowAnalog(view, 1, reply.analog1(), kAnalog1Factor, m1);
    ShowAnalog(view, 2, reply.analog2(), kAnalog2Factor, m2);

    const QString supply =
        RawVoltsText(reply.supply(), SupplyVoltage(reply.supply(), SupplyUsesPolynomial(hardwareVersion)));
    view.Text(kPowerVal, supply).Text(kPowerCalc, supply).Bar(AnalogBar(3), reply.supply());

    const QString backup = RawVoltsText(reply.backup(), SupplyVoltage(reply.backup(), true));
    view.Text(kReservPowerVal, backup).Text(kReservPowerCalc, backup).Bar(AnalogBar(4), reply.backup());
}

void ShowDashes(DecodedView& view) {
    for (int n = 1; n <= kDiscreteCount; ++n) view.Text(InputValue(n), kDash);
    for (const QString& name : {kAinVal1, kAinVal2, kAinCalc1, kAinCalc2, kPowerVal, kReservPowerVal,
                                kPowerCalc, kReservPowerCalc}) {
        view.Text(name, kDash);
    }
    for (int n = 1; n <= kAnalogPanelCount; ++n) view.Bar(AnalogBar(n), 0);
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
    for (int n = 1; n <= kDiscreteCount; ++n) view.Light(InputIndicator(n));
    for (int n = 1; n <= kAnalogPanelCount; ++n) view.Light(AnalogIndicator(n));
    return view;
}

DecodedView InputsView(std::string_view replyText, std::uint8_t hardwareVersion, const ScreenReader& screen) {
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
    return view;
}
