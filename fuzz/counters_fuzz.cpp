// Counters replies in a row (one a line), the running totals carried from each to the next as the poll does.
#include "fuzz_input.h"
#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CounterTotals totals{};
    for (const std::string_view text : fuzz::Lines(fuzz::Text(data, size), 16)) {
        const CountersReply reply = ParseCountersReply(text);
        FUZZ_CHECK(reply.converted >= 0 && reply.converted <= 2 * kCounterCount);
        const CountersDecoded decoded = DecodeCounters(text, totals);
        FUZZ_CHECK(decoded.view.lit.size() == kCounterCount);
        for (int n = 1; n <= kCounterCount; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            // Only a reply with all sixteen numbers moves a total, and then by exactly its count.
            const std::int32_t expected =
                reply.complete() ? AddToTotal(totals[i], reply.count(n)) : totals[i];
            FUZZ_CHECK(decoded.totals[i] == expected);
        }
        totals = decoded.totals;
    }
    return 0;
}
