/*
 * Shows a parsed inputs reply on the tab. Every control is looked up by name on each call and
 * silently skipped if it is missing or of another type. A complete reply fills the values,
 * pictures, volts, products and bars. An incomplete one writes dashes and empties the bars. Either
 * way, the input indicators are lit last with one shared stamp.
 */
#include "groups/inputs_display.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>

#include "app/find_control.h"
#include "app/poll_indicator.h"
#include "app/tick_clock.h"
#include "groups/inputs_reply.h"
#include "groups/number_text.h"

namespace {

void LightFound(QWidget* shape, std::uint32_t stamp) {
    if (shape) LightIndicator(shape, stamp);
}

// qobject_cast gives null both for a missing control and for one of another class, and the callers
// treat the two cases alike.
template <typename T>
T* Find(QWidget* tab, const QString& name) {
    return qobject_cast<T*>(FindControl(name, tab));
}

void SetLabel(QWidget* tab, const QString& name, const QString& text) {
    if (auto* label = Find<QLabel>(tab, name)) label->setText(text);
}

// The bar stands at full above its range and empty below it.
void SetBar(QWidget* tab, int n, std::int32_t raw) {
    if (auto* bar = Find<QProgressBar>(tab, NumberedName("prbAin", n))) {
        // For example, a raw 1500 on a 0..1023 bar shows 1023, and -5 shows 0.
        bar->setValue(std::clamp(raw, bar->minimum(), bar->maximum()));
    }
}

double Multiplier(QWidget* tab, const char* name) {
    auto* edit = Find<QLineEdit>(tab, QString::fromLatin1(name));
    // A missing edit counts as a multiplier of 1, which leaves the product equal to the raw
    // reading.
    return edit ? ReadMultiplier(edit->text()) : 1.0;
}

void ShowPictures(QWidget* tab, const InputsReply& reply) {
    for (int n = 1; n <= 8; ++n) {
        // Inputs 1-4 switch to ground, so a set input is an open contact; 5-8 switch to the plus supply.
        const bool set = reply.discrete(n) != 0;
        // Example: input 2 reporting 1 is an open contact, while input 6 reporting 1 is a closed
        // one.
        const bool closed = n <= 4 ? !set : set;
        if (auto* picture = Find<QWidget>(tab, QStringLiteral("dIn%1ImgZ").arg(n)))
            picture->setVisible(closed);
        if (auto* picture = Find<QWidget>(tab, QStringLiteral("dIn%1ImgR").arg(n)))
            picture->setVisible(!closed);
    }
}

void ShowAnalog(QWidget* tab, int n, std::int32_t raw, double factor, const char* multiplier) {
    const QString suffix = QString::number(n);
    SetLabel(tab, QStringLiteral("lblAinVal") + suffix,
             RawVoltsText(raw, static_cast<long double>(raw) * factor));
    // The multiplier scales the raw reading, not the volts: raw 512 with multiplier 2 shows 1024,
    // while input 1's volts are 512 × 0.0081302 ≈ 4.16 V.
    const long double product = static_cast<long double>(Multiplier(tab, multiplier)) * raw;
    SetLabel(tab, QStringLiteral("lblAinCalc") + suffix, GeneralFloatText(product));
    SetBar(tab, n, raw);
}

void ShowComplete(QWidget* tab, const InputsReply& reply, std::uint8_t hardwareVersion) {
    for (int n = 1; n <= 8; ++n) SetLabel(tab, NumberedName("lblIn", n), QString::number(reply.discrete(n)));
    ShowPictures(tab, reply);
    ShowAnalog(tab, 1, reply.analog1(), kAnalog1Factor, "edAin1Mult");
    ShowAnalog(tab, 2, reply.analog2(), kAnalog2Factor, "edAin2Mult");

    const QString supply =
        RawVoltsText(reply.supply(), SupplyVoltage(reply.supply(), SupplyUsesPolynomial(hardwareVersion)));
    SetLabel(tab, QStringLiteral("lblPowerVal"), supply);
    // The same text goes into the value and the result labels; no multiplier is applied to the
    // supply or the backup.
    SetLabel(tab, QStringLiteral("lblPowerCalc"), supply);
    SetBar(tab, 3, reply.supply());

    // The backup always goes through the polynomial, whatever the hardware version.
    const QString backup = RawVoltsText(reply.backup(), SupplyVoltage(reply.backup(), true));
    SetLabel(tab, QStringLiteral("lblReservPowerVal"), backup);
    SetLabel(tab, QStringLiteral("lblReservPowerCalc"), backup);
    SetBar(tab, 4, reply.backup());
}

void ShowDashes(QWidget* tab) {
    const QString dash = QStringLiteral("-");
    for (int n = 1; n <= 8; ++n) SetLabel(tab, NumberedName("lblIn", n), dash);
    for (const char* name : {"lblAinVal1", "lblAinVal2", "lblAinCalc1", "lblAinCalc2", "lblPowerVal",
                             "lblReservPowerVal", "lblPowerCalc", "lblReservPowerCalc"}) {
        SetLabel(tab, QString::fromLatin1(name), dash);
    }
    for (int n = 1; n <= 4; ++n) SetBar(tab, n, 0);
}

}  // namespace

void ShowInputsReply(QWidget* inputsTab, std::string_view replyText, std::uint8_t hardwareVersion) {
    const InputsReply reply = ParseInputsReply(replyText);
    if (reply.complete()) {
        ShowComplete(inputsTab, reply, hardwareVersion);
    } else {
        ShowDashes(inputsTab);
    }
    // The stamp is taken after the labels are set, so the indicators mark the moment the display
    // finished.
    const std::uint32_t stamp = tick::Now();
    for (int n = 1; n <= 8; ++n) LightFound(FindControl(NumberedName("shdInPoll", n), inputsTab), stamp);
    for (int n = 1; n <= 4; ++n) LightFound(FindControl(NumberedName("shaInPoll", n), inputsTab), stamp);
}
