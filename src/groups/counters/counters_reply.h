#pragma once
// The tracker's reply to "COUNTERS_TEST". Pure: no I/O, no widgets.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/reply_end.h"

inline constexpr char kCountersCommand[] = "COUNTERS_TEST";
inline constexpr std::string_view kCountersReplyPrefix = "COUNTERS_STATE:";
inline constexpr ReplyEnd kCountersReplyEnd = ReplyEnd::Semicolon;
inline constexpr std::uint32_t kCountersMinReplyLength =
    47;  // prefix, sixteen one-digit numbers, commas, ";"
inline constexpr int kCounterCount = 8;

struct CountersReply {
    int converted = 0;  // usable only with all sixteen numbers
    std::array<std::int32_t, 2 * kCounterCount> fields{};

    bool complete() const { return converted == 2 * kCounterCount; }
    // Counter n (1..8): the count to add to its total, and its frequency in hundredths of a hertz.
    std::int32_t count(int n) const { return fields[static_cast<std::size_t>(2 * n - 2)]; }
    std::int32_t centiHertz(int n) const { return fields[static_cast<std::size_t>(2 * n - 1)]; }
};

// "COUNTERS_STATE:%d,...;" with sixteen numbers, read by scanf rules (see ScanFields).
CountersReply ParseCountersReply(std::string_view text);

// Adds a reported count to a running total; sums wrap modulo 2^32 like the tracker's own counters.
inline std::int32_t AddToTotal(std::int32_t total, std::int32_t count) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(count));
}
