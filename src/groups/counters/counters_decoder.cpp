#include "groups/counters/counters_decoder.h"

#include "base/number_text.h"
#include "groups/counters/counters_names.h"
#include "groups/counters/counters_reply.h"

CountersDecoded DecodeCounters(std::string_view replyText, const CounterTotals& totals) {
    CountersDecoded result{{}, totals};
    const CountersReply reply = ParseCountersReply(replyText);
    if (reply.complete()) {
        for (int n = 1; n <= kCounterCount; ++n) {
            auto& total = result.totals[static_cast<std::size_t>(n - 1)];
            total = AddToTotal(total, reply.count(n));
            result.view.Text(counters::Total(n), QString::number(total));
            result.view.Text(counters::Frequency(n), FrequencyText(reply.centiHertz(n)));
        }
    }
    for (int n = 1; n <= kCounterCount; ++n) result.view.Light(counters::Indicator(n));
    return result;
}

DecodedView CounterBlankView(int n) {
    DecodedView view;
    view.Text(counters::Total(n), QStringLiteral("-")).Text(counters::Frequency(n), QStringLiteral("(- Hz)"));
    return view;
}

DecodedView CountersResetView() {
    DecodedView view;
    for (int n = 1; n <= counters::kPanelCount; ++n) view.Append(CounterBlankView(n));
    return view;
}
