/*
 * Turns a counters reply and the running totals into a display view and new totals, without
 * touching any widget. DecodeCounters starts from a copy of the totals, parses the reply and, only
 * when all sixteen numbers converted, adds each count to its total and records both label texts
 * and both readings for each counter; the indicators are added in every case. CounterBlankView
 * builds one counter's dash texts with empty reading values, and CountersResetView joins the blank
 * views of all panels.
 */
#include "groups/counters/counters_decoder.h"

#include "base/number_text.h"
#include "groups/counters/counters_names.h"
#include "groups/counters/counters_readings.h"
#include "groups/counters/counters_reply.h"

CountersDecoded DecodeCounters(std::string_view replyText, const CounterTotals& totals) {
    CountersDecoded result{{}, totals};
    const CountersReply reply = ParseCountersReply(replyText);
    if (reply.complete()) {
        for (int n = 1; n <= kCounterCount; ++n) {
            auto& total = result.totals[static_cast<std::size_t>(n - 1)];
            total = AddToTotal(total, reply.count(n));
            const QString totalText = QString::number(total);
            const QString frequencyText = FrequencyText(reply.centiHertz(n));
            result.view.Text(counters::Total(n), totalText).Text(counters::Frequency(n), frequencyText);
            const auto instance = static_cast<std::uint32_t>(n);
            // The instance is the counter's own number, 1..8, the same n that goes into the
            // control names.
            result.view.Read(counters::Readings().total, instance, total, totalText);
            // The text is exact in hundredths of a hertz; the number is the nearest double to it.
            result.view.Read(counters::Readings().frequency, instance, reply.centiHertz(n) / 100.0,
                             frequencyText);
        }
    }
    // This sits outside the if, so a short reply leaves the labels and totals as they were but
    // still lights all eight indicators.
    for (int n = 1; n <= kCounterCount; ++n) result.view.Light(counters::Indicator(n));
    return result;
}

DecodedView CounterBlankView(int n) {
    const QString total = QStringLiteral("-");
    const QString frequency = QStringLiteral("(- Hz)");
    DecodedView view;
    view.Text(counters::Total(n), total).Text(counters::Frequency(n), frequency);
    const auto instance = static_cast<std::uint32_t>(n);
    // std::nullopt means the reading carries only its dash text and no number.
    view.Read(counters::Readings().total, instance, std::nullopt, total);
    view.Read(counters::Readings().frequency, instance, std::nullopt, frequency);
    return view;
}

DecodedView CountersResetView() {
    DecodedView view;
    for (int n = 1; n <= counters::kPanelCount; ++n) view.Append(CounterBlankView(n));
    return view;
}
