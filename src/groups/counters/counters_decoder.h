#pragma once
// What a counters reply shows. Pure: the reply and the running totals in, the view and new totals out.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/decoded_view.h"

using CounterTotals = std::array<std::int32_t, 8>;

struct CountersDecoded {
    DecodedView view;
    CounterTotals totals;
};

// With all sixteen numbers: each count added to its total, the totals and the frequencies shown. Fewer:
// totals and labels unchanged. Either way the eight indicators light.
CountersDecoded DecodeCounters(std::string_view replyText, const CounterTotals& totals);

// Counter n's total shows "-" and its frequency "(- Hz)" until the next accepted reply.
DecodedView CounterBlankView(int n);

// The group's part of the display reset.
DecodedView CountersResetView();
