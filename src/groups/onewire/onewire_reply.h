#pragma once
// The tracker's 1-Wire commands and their replies. Pure: no I/O, no widgets.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/reply_end.h"

inline constexpr int kOwIButtonFamily = 1;  // 0x01: iButton keys
inline constexpr int kOwSensorFamily = 40;  // 0x28: temperature sensors
inline constexpr std::uint32_t kOwReplyCapacity = 1000;
inline constexpr std::uint32_t kOwSearchTimeoutMs = 1500;
inline constexpr std::uint32_t kOwTemperatureTimeoutMs = 1000;
inline constexpr std::uint32_t kOwTemperaturePauseMs = 2;  // between the request and its reply's read
// The search reply's entries each end in ";": it is whole when the line has gone quiet. A temperature reply
// ends at its only ";".
inline constexpr ReplyEnd kOwSearchReplyEnd = ReplyEnd::QuietLine;
inline constexpr ReplyEnd kOwTemperatureReplyEnd = ReplyEnd::Semicolon;

// "1WIRE_SEARCH_%d" with the family code in decimal.
std::string OwSearchCommand(int family);
// "1WIRE_READ_TEMP_" followed by the address (as listed) and ";".
std::string OwTemperatureCommand(const std::string& address);

inline constexpr std::string_view kOwAddressPrefix = "1WARE_ADDR:";

// A device address from the search reply: its eight bytes as listed ("%02X" each) and in reverse order,
// the form the sensor slots show and compare.
struct OwAddress {
    std::string address;
    std::string shown;
};

// The address at the start of text by "%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X" (scanf rules). None unless
// all eight bytes convert, each to a value that fits a byte (a minus sign makes one that does not).
std::optional<OwAddress> ParseOwAddress(std::string_view text);

// The addresses of a search reply's text after its prefix, in order: while more than 16 characters are
// left, the entry at the start is converted and the text is cut after its ";" (the walk ends where there is
// none). An entry that does not convert whole is skipped up to its ";". The text ends at its first zero
// byte, as the field scanner reads it.
std::vector<OwAddress> ParseOwAddressList(std::string_view text);

// The reading of a temperature reply "1WARE_TEMP:%d;"; none when the number does not convert. The tracker
// reports 0 for no reading.
std::optional<std::int32_t> ParseOwTemperature(std::string_view reply);
inline constexpr std::uint32_t kOwTemperatureMinReplyLength = 11;

// Degrees Celsius of a reading: reading / 16 - 55, the division truncated toward zero.
inline std::int32_t OwDegrees(std::int32_t reading) {
    return reading / 16 - 55;
}
