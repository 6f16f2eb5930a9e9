/*
 * Turns the tracker's LLS_STATE reply into a DecodedView of texts, bars, readings and indicator
 * lights for the eight sensors, and builds the blank views used by a double-click and by the
 * display reset. DecodeLls parses the text with ParseLlsReply and writes sensor values only when
 * all sixteen numbers were converted. LlsResetView reuses LlsBlankView for each sensor and adds an
 * unknown "seen" reading. No widget is touched here: the caller passes the view on to be applied.
 */
#include "groups/lls/lls_decoder.h"

#include "groups/lls/lls_names.h"
#include "groups/lls/lls_readings.h"
#include "groups/lls/lls_reply.h"

std::int32_t LlsAddressFromText(const QString& text) {
    bool ok = false;
    // toInt fails on empty, non-numeric or out-of-range text such as "" or "12a", and the address
    // is then 0; spaces around the number are dropped first, so " 7 " gives 7.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

namespace {

// A sensor's number becomes a reading value only when the sensor answers; otherwise the reading
// carries no value.
std::optional<double> Answered(bool answers, std::int32_t value) {
    return answers ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

DecodedView DecodeLls(std::string_view replyText) {
    DecodedView view;
    const LlsReply reply = ParseLlsReply(replyText);
    if (reply.complete()) {
        for (int n = 1; n <= lls::kSensorCount; ++n) {
            const QString temperature = QStringLiteral("%1 °").arg(reply.temperature(n));
            const QString level = QString::number(reply.level(n));
            view.Text(lls::Temperature(n), temperature).Text(lls::Level(n), level);
            // A sensor that reports no level (negative) does not answer: what it shows is no reading.
            const bool answers = reply.level(n) >= 0;
            // Readings are numbered by instance, here the sensor number 1..8.
            const auto instance = static_cast<std::uint32_t>(n);
            view.Read(lls::Readings().level, instance, Answered(answers, reply.level(n)), level);
            view.Read(lls::Readings().temperature, instance, Answered(answers, reply.temperature(n)),
                      temperature);
            // The seen reading shows the level text, so a sensor reporting level -1 reads 0 with
            // the text "-1".
            view.Read(lls::Readings().seen, instance, answers ? 1 : 0, level);
        }
        // A sensor that reports no level (negative) keeps its bar where it was.
        for (int n = 1; n <= lls::kSensorCount; ++n) {
            if (reply.level(n) >= 0) view.Bar(lls::Bar(n), reply.level(n));
        }
    }
    // Runs whether or not the reply was complete, so even a short reply lights all eight
    // indicators.
    for (int n = 1; n <= lls::kSensorCount; ++n) view.Light(lls::Indicator(n));
    return view;
}

DecodedView LlsBlankView(int n) {
    const QString temperature = QStringLiteral("-- °");
    const QString level = QStringLiteral("-");
    DecodedView view;
    view.Text(lls::Temperature(n), temperature).Text(lls::Level(n), level);
    view.Bar(lls::Bar(n), 0);
    const auto instance = static_cast<std::uint32_t>(n);
    view.Read(lls::Readings().level, instance, std::nullopt, level);
    view.Read(lls::Readings().temperature, instance, std::nullopt, temperature);
    return view;
}

DecodedView LlsResetView() {
    DecodedView view;
    for (int n = 1; n <= lls::kSensorCount; ++n) {
        // Adds sensor n's blank texts, its bar at 0 and its empty level and temperature readings.
        view.Append(LlsBlankView(n));
        // Whether the sensor answers is not known again until the next reply.
        view.Read(lls::Readings().seen, static_cast<std::uint32_t>(n), std::nullopt, QStringLiteral("-"));
    }
    return view;
}
