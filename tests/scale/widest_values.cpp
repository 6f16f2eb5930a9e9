#include "scale/widest_values.h"

#include <QFontMetrics>
#include <QHash>
#include <QWidget>
#include <limits>
#include <string>

#include "app/main_form.h"
#include "base/phrase.h"
#include "device/device_link.h"
#include "groups/can/can_decoder.h"
#include "groups/counters/counters_decoder.h"
#include "groups/gps/gps_decoder.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_names.h"
#include "groups/onewire/onewire_decoder.h"
#include "ui/view_applier.h"

namespace {

std::string Joined(const char* prefix, std::initializer_list<long long> numbers) {
    std::string reply = prefix;
    const char* comma = "";
    for (long long n : numbers) {
        reply += comma + std::to_string(n);
        comma = ",";
    }
    return reply + ";";
}

// The analog inputs' converters read 0 to 1023; hardware 3 converts the supply through its polynomial,
// 4 linearly. The products: a calibration factor of six digits typed as a negative multiplier.
void Inputs(std::vector<DecodedView>& views) {
    for (const std::uint8_t hardware : {3, 4}) {
        views.push_back(
            DecodeInputs(Joined("INPUTS_STATE:", {1, 1, 1, 1, 0, 0, 0, 0, 1023, 1023, 1023, 1023}), hardware,
                         -0.0123457, -0.0123457));
    }
    views.push_back(DecodeInputs("INPUTS_STATE:1,0", 4, 1, 1));  // dashes
}

// The totals run through the whole 32-bit range (they wrap). The frequencies, in hundredths of a hertz:
// pulses of up to 100 kHz, far beyond a flow meter's or a speed sensor's.
void Counters(std::vector<DecodedView>& views) {
    CounterTotals totals;
    totals.fill(std::numeric_limits<std::int32_t>::min());
    std::string reply = "COUNTERS_STATE:";
    for (int n = 1; n <= 8; ++n) reply += (n > 1 ? ",0," : "0,") + std::to_string(9999999);
    views.push_back(DecodeCounters(reply + ";", totals).view);
    views.push_back(CountersResetView());
}

// The sensors' levels fill the bar's 4096 at most (a sensor that does not answer reads -1, narrower); their
// temperatures are whole degrees of a signed byte.
void Lls(std::vector<DecodedView>& views) {
    std::string reply = "LLS_STATE:";
    for (int n = 1; n <= 8; ++n) reply += (n > 1 ? ",4096,-128" : "4096,-128");
    views.push_back(DecodeLls(reply + ";"));
    views.push_back(LlsResetView());
    // An address as typed: three characters at most.
    DecodedView addresses;
    for (int n = 1; n <= lls::kSensorCount; ++n) addresses.Text(lls::Address(n), QStringLiteral("888"));
    views.push_back(addresses);
}

// The sensors' -55 to 125 degrees; sixteen hexadecimal digits of address, of the widest digit.
void OneWire(std::vector<DecodedView>& views) {
    constexpr std::int32_t kMinus55 = 0, k125 = (125 + 55) * 16;
    for (const std::int32_t reading : {kMinus55, k125}) {
        std::vector<OwSensorShown> sensors;
        for (int n = 1; n <= 8; ++n) {
            std::string address(15, 'D');
            address += "DCBA9876"[n - 1];
            sensors.push_back({address, reading, true});
        }
        views.push_back(OwTempsView(sensors, {}));
    }
    std::vector<OwSensorShown> stale(8);
    for (int n = 1; n <= 8; ++n)
        stale[static_cast<std::size_t>(n - 1)] = {std::string(15, 'D') + "DCBA9876"[n - 1], 0, false};
    views.push_back(OwTempsView(stale, {}));
    views.push_back(OneWireResetView());
}

// Both hemispheres' widest coordinates, every antenna state and both validity sentences. The antenna's
// converter reads 0 to 1023.
void Gps(std::vector<DecodedView>& views) {
    const QString base = MapBase();
    views.push_back(DecodeGps("GPS_STATE:-89999999,-179999999,0,2000000000,99,1023;", base));
    views.push_back(DecodeGps("GPS_STATE:89999999,179999999,1,1999999999,99,300;", base));
    views.push_back(DecodeGps("GPS_STATE:-89999999,-179999999,1,1999999999,99,990;", base));
}

CanFrame Frame(std::uint16_t group, std::uint32_t dataA, std::uint32_t dataB) {
    return {0x1C0000DDu | (std::uint32_t{group} << 8), dataA, dataB};
}

// Each parameter at both ends of its encoding (every value short of "not available"), then not available.
void Can(std::vector<DecodedView>& views) {
    for (const std::uint32_t low : {0x00000000u, 0xFEFEFEFEu}) {
        const std::uint32_t all = low == 0 ? 0u : 0xFFFFFFFEu;
        const std::vector<CanFrame> frames = {
            Frame(0xFEF1, low, low),                    // speed, switches
            Frame(0xF003, low, low),                    // accelerator
            Frame(0xF004, low, low),                    // engine speed
            Frame(0xFEEE, low, low),                    // temperatures
            Frame(0xFEE5, all, all),                    // engine hours
            Frame(0xFEC1, all, all),                    // distances
            Frame(0xFEC0, low, low),                    // distance to service
            Frame(0xFEE9, all, all),                    // fuel used
            Frame(0xFEF2, low == 0 ? 0u : 0xFFFEu, 0),  // fuel rate
        };
        views.push_back(DecodeCan(frames, {}));
    }
    const std::vector<CanFrame> unavailable = {
        Frame(0xFEF1, 0xFFFFFFFF, 0xFFFFFFFF), Frame(0xF003, 0xFFFFFFFF, 0xFFFFFFFF),
        Frame(0xF004, 0xFFFFFFFF, 0xFFFFFFFF), Frame(0xFEEE, 0xFFFFFFFF, 0xFFFFFFFF),
        Frame(0xFEE5, 0xFFFFFFFF, 0xFFFFFFFF), Frame(0xFEC1, 0xFFFFFFFF, 0xFFFFFFFF),
        Frame(0xFEC0, 0xFFFFFFFF, 0xFFFFFFFF), Frame(0xFEE9, 0xFFFFFFFF, 0xFFFFFFFF),
        Frame(0xFEF2, 0xFFFFFFFF, 0xFFFFFFFF)};
    views.push_back(DecodeCan(unavailable, {}));
    views.push_back(CanResetView());
}

int WidthIn(const QWidget* control, const QString& text) {
    return QFontMetrics(control->font()).size(0, Translated(text)).width();
}

}  // namespace

std::vector<DecodedView> ExtremeViews() {
    std::vector<DecodedView> views;
    Inputs(views);
    Counters(views);
    Lls(views);
    OneWire(views);
    Gps(views);
    Can(views);
    return views;
}

DecodedView WidestOf(const std::vector<DecodedView>& views, ViewApplier& controls) {
    DecodedView widest;
    for (const DecodedView& view : views) {
        for (const ControlView& control : view.controls) {
            ControlView& kept = widest.Control(control.name);
            const std::optional<QString> text = kept.text;
            const QWidget* widget = controls.Find(control.name);
            const bool wider =
                control.text && widget && (!text || WidthIn(widget, *control.text) > WidthIn(widget, *text));
            const ControlView previous = kept;
            kept = control;
            if (!wider) kept.text = previous.text;
            kept.properties.clear();
        }
    }
    return widest;
}

QStringList LongStatusSentences() {
    return {DeviceLink::kKernelPortNoAccessText, DeviceLink::kUnnamedBusyText,
            DeviceLink::DriverListFailedText(18), TMainForm::kSearchPathRefusedText};
}
