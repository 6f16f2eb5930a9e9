/*
 * Builds the 1-Wire command strings and parses the search and temperature replies with the field
 * scanner. Each address comes out as two hex strings: the listed byte order, which the temperature
 * command sends, and the reversed order, which the slots show.
 */
#include "groups/onewire/onewire_reply.h"

#include <array>
#include <cstdio>

#include "base/scan_fields.h"

namespace {

constexpr std::size_t kAddressBytes = 8;
// An entry shorter than this is not looked at.
constexpr std::size_t kShortestWalked = 16;

std::string HexBytes(const std::array<std::int32_t, kAddressBytes>& bytes, bool reversed) {
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < kAddressBytes; ++i) {
        // With reversed set, the index runs 7, 6, …, 0, so the first listed byte ends the text.
        const std::int32_t byte = bytes[reversed ? kAddressBytes - 1 - i : i];
        // ParseOwAddress passes only bytes in 0..0xFF, so two digits and the terminator fill the
        // three-char buffer exactly.
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(byte));
        text += digits;
    }
    return text;
}

}  // namespace

std::string OwSearchCommand(int family) {
    char command[32];
    std::snprintf(command, sizeof command, "1WIRE_SEARCH_%d", family);
    return command;
}

std::string OwTemperatureCommand(const std::string& address) {
    return "1WIRE_READ_TEMP_" + address + ";";
}

std::optional<OwAddress> ParseOwAddress(std::string_view text) {
    std::array<std::int32_t, kAddressBytes> bytes{};
    if (ScanFields(text, "%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X", bytes) != static_cast<int>(kAddressBytes))
        return std::nullopt;
    for (std::int32_t byte : bytes) {
        // The scanner only reports how many fields converted. A value outside a byte is refused
        // here rather than printed as more than two digits.
        if (byte < 0 || byte > 0xFF) return std::nullopt;
    }
    return OwAddress{HexBytes(bytes, false), HexBytes(bytes, true)};
}

std::vector<OwAddress> ParseOwAddressList(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<OwAddress> addresses;
    // A whole entry is 8 × 2 digits + 7 colons = 23 characters, so 16 or fewer remaining
    // characters cannot hold one.
    while (text.size() > kShortestWalked) {
        if (auto address = ParseOwAddress(text)) addresses.push_back(std::move(*address));
        // The cut is made whether or not the entry converted, so a garbled entry costs only
        // itself. Without a further ";" the rest of the text is dropped.
        const std::size_t end = text.find(';');
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return addresses;
}

std::optional<std::int32_t> ParseOwTemperature(std::string_view reply) {
    std::array<std::int32_t, 1> reading{};
    if (ScanFields(reply, "1WARE_TEMP:%d;", reading) != 1) return std::nullopt;
    return reading[0];
}
