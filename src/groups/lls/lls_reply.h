#pragma once
// The tracker's LLS commands and the reply to "LLS_TEST". Pure: no I/O, no widgets.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/reply_end.h"

inline constexpr char kLlsCommand[] = "LLS_TEST";
inline constexpr std::string_view kLlsReplyPrefix = "LLS_STATE:";
inline constexpr ReplyEnd kLlsReplyEnd = ReplyEnd::Semicolon;
// The shortest well-formed reply: the prefix, sixteen one-digit numbers, fifteen commas and ";".
inline constexpr std::uint32_t kLlsMinReplyLength = 42;
inline constexpr int kLlsSensorCount = 8;

using LlsAddresses = std::array<std::int32_t, kLlsSensorCount>;

struct LlsReply {
    int converted = 0;  // usable only with all sixteen numbers
    std::array<std::int32_t, 2 * kLlsSensorCount> fields{};

    bool complete() const { return converted == 2 * kLlsSensorCount; }
    // Sensor n (1..8): its level (the bar's full scale is 4096) and its temperature in degrees.
    std::int32_t level(int n) const { return fields[static_cast<std::size_t>(2 * n - 2)]; }
    std::int32_t temperature(int n) const { return fields[static_cast<std::size_t>(2 * n - 1)]; }
};

// "LLS_STATE:%d,...;" with sixteen numbers, read by scanf rules (see ScanFields).
LlsReply ParseLlsReply(std::string_view text);

// "LLS_SET_ADDR:%d,%d,%d,%d,%d,%d,%d,%d;" with the addresses of sensors 1 to 8.
std::string LlsAddressCommand(const LlsAddresses& addresses);

// The tracker's acknowledgement of the addresses, read as an acknowledgement (no end mark, a known text).
inline constexpr char kLlsAddressAcknowledgement[] = "SET_OK";
