#pragma once
// The tracker's reply to "GPS_CONTROL". Pure: no I/O, no widgets.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/reply_end.h"

inline constexpr char kGpsCommand[] = "GPS_CONTROL";
inline constexpr std::string_view kGpsReplyPrefix = "GPS_STATE:";
inline constexpr ReplyEnd kGpsReplyEnd = ReplyEnd::Semicolon;
inline constexpr std::uint32_t kGpsMinReplyLength = 22;  // prefix, six one-digit numbers, commas, ";"
inline constexpr int kGpsFieldCount = 6;

struct GpsReply {
    int converted = 0;  // usable only with all six numbers
    std::array<std::int32_t, kGpsFieldCount> fields{};

    bool complete() const { return converted == kGpsFieldCount; }
    std::int32_t latitude() const { return fields[0]; }   // millionths of a degree, negative south
    std::int32_t longitude() const { return fields[1]; }  // millionths of a degree, negative west
    bool valid() const { return fields[2] != 0; }         // the fix can be trusted
    std::int32_t time() const { return fields[3]; }       // seconds since 1970-01-01 00:00:00 UTC
    std::int32_t satellites() const { return fields[4]; }
    std::int32_t antenna() const { return fields[5]; }  // antenna supply: volts = reading / 1023 x 3.3
};

// "GPS_STATE:%d,%d,%d,%d,%d,%d;" read by scanf rules (see ScanFields).
GpsReply ParseGpsReply(std::string_view text);
