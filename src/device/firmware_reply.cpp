/*
 * Parses the tracker's firmware identification reply into two integers and folds them into one
 * number for comparisons. ReadDecimal performs a single scanf-style %d conversion on a moving
 * cursor and advances it only on success. ParseFirmwareReply checks the literal prefix, reads the
 * major number, requires a point, then reads the minor number.
 */
#include "device/firmware_reply.h"

#include <cctype>
#include <cstring>
#include <limits>

namespace {

// One %d conversion: optional blanks, optional sign, at least one digit. Advances text past it.
std::optional<int> ReadDecimal(const char*& text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p))) return std::nullopt;
    std::int64_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p++ - '0');
        // Gives up as soon as the magnitude passes INT_MAX + 1, so the 64-bit accumulator cannot
        // overflow on a long run of digits; INT_MAX + 1 itself is let through so that
        // "-2147483648" still fits once negated.
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // For example "+2147483648" survives the loop because it equals INT_MAX + 1, but is rejected
    // here because it stays positive.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    // The caller's cursor moves only when a number was converted; on any failure it still points
    // where it did.
    text = p;
    return static_cast<int>(value);
}

}  // namespace

std::optional<FirmwareNumbers> ParseFirmwareReply(const char* text) {
    static constexpr char kPrefix[] = "KTVR-";
    // sizeof counts the terminating NUL, so only the five prefix characters are compared.
    if (text == nullptr || std::strncmp(text, kPrefix, sizeof kPrefix - 1) != 0) return std::nullopt;
    const char* p = text + sizeof kPrefix - 1;
    const auto major = ReadDecimal(p);
    // For example "KTVR-1.7" gives major 1 and minor 7, while "KTVR-1,7" fails here.
    if (!major || *p != '.') return std::nullopt;
    ++p;
    const auto minor = ReadDecimal(p);
    if (!minor) return std::nullopt;
    return FirmwareNumbers{*major, *minor};
}

std::uint32_t FirmwareVersionNumber(const FirmwareNumbers& numbers) {
    // For example 1.7 gives 107 and 2.15 gives 215.
    return static_cast<std::uint32_t>(numbers.major) * 100u + static_cast<std::uint32_t>(numbers.minor);
}
