/*
 * A scanf-like reader of %d and %x/%X fields. ScanFields walks the format, matches white space and
 * literal bytes against the text, and hands each conversion to ScanNumber, which advances the
 * shared position in the text. Digits are accumulated in 64 bits under a cap, so overlong digit
 * strings saturate instead of wrapping.
 */
#include "base/scan_fields.h"

#include <cstddef>
#include <limits>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Gives -1 for a non-digit or for a digit not valid in base, so 'a' is rejected in base 10.
int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Reads one number at pos; on success stores it and moves pos past it. width 0 means unlimited.
bool ScanNumber(std::string_view text, std::size_t& pos, int base, std::size_t width, std::int32_t& result) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    std::size_t end = text.size();
    // The width counts from after the skipped white space and includes the sign and "0x": "%2x" on
    // "-1F" takes only "-1".
    if (width != 0 && width < end - pos) end = pos + width;

    std::size_t at = pos;
    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // "0x" is skipped only when a hex digit follows inside the width; otherwise "0x" scans as the
    // number 0 and leaves pos at the 'x'.
    if (base == 16 && at + 1 < end && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        at + 2 < end && DigitValue(text[at + 2], 16) >= 0) {
        at += 2;
    }
    const std::size_t digitsStart = at;
    // Magnitude, held at most one past the largest value the field can take, so it never overflows.
    const std::uint64_t limit = base == 10 ? std::uint64_t{1} << 31 : std::uint64_t{0xFFFFFFFF};
    std::uint64_t magnitude = 0;
    while (at < end && DigitValue(text[at], base) >= 0) {
        magnitude = magnitude * static_cast<std::uint64_t>(base) +
                    static_cast<std::uint64_t>(DigitValue(text[at], base));
        // Once over the limit the magnitude is pinned at limit + 1, so later digits multiply a
        // small number and a field of any length cannot overflow 64 bits.
        if (magnitude > limit) magnitude = limit + 1;
        ++at;
    }
    // A sign or "0x" with no digits after it fails, and the caller stops scanning.
    if (at == digitsStart) return false;
    pos = at;

    if (base == 10) {
        if (negative) {
            // A magnitude of 2^31 or more gives INT32_MIN when negative, so "-2147483648" is
            // exact, and INT32_MAX when positive, so "2147483648" clamps.
            result = magnitude >= limit ? std::numeric_limits<std::int32_t>::min()
                                        : -static_cast<std::int32_t>(magnitude);
        } else {
            result = magnitude >= limit ? std::numeric_limits<std::int32_t>::max()
                                        : static_cast<std::int32_t>(magnitude);
        }
    } else {
        // "-1" gives 0xFFFFFFFF, stored as -1; an overflowing "-1FFFFFFFF" saturates to 0xFFFFFFFF
        // and negates to 1.
        std::uint32_t value = magnitude > limit ? 0xFFFFFFFFu : static_cast<std::uint32_t>(magnitude);
        if (negative) value = 0u - value;
        result = static_cast<std::int32_t>(value);
    }
    return true;
}

}  // namespace

int ScanFields(std::string_view text, std::string_view format, std::span<std::int32_t> out) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);

    std::size_t pos = 0;
    std::size_t f = 0;
    int count = 0;
    while (f < format.size()) {
        const char fc = format[f];
        // A "%" followed by another "%" falls through to literal matching below.
        if (fc == '%' && f + 1 < format.size() && format[f + 1] != '%') {
            ++f;
            std::size_t width = 0;
            while (f < format.size() && format[f] >= '0' && format[f] <= '9')
                width = width * 10 + (format[f++] - '0');
            // A format that ends in "%" or in its width has no conversion letter, and scanning
            // stops.
            if (f >= format.size()) break;
            const char conversion = format[f++];
            // Any letter but 'd' scans as hexadecimal, so %x and %X behave alike.
            const int base = conversion == 'd' ? 10 : 16;
            // When out is full the remaining fields are not scanned, so the count never exceeds
            // out.size().
            if (static_cast<std::size_t>(count) >= out.size()) break;
            std::int32_t value = 0;
            if (!ScanNumber(text, pos, base, width, value)) break;
            out[static_cast<std::size_t>(count++)] = value;
            continue;
        }
        if (IsSpace(fc)) {
            while (pos < text.size() && IsSpace(text[pos])) ++pos;
            ++f;
            continue;
        }
        if (fc == '%') ++f;  // "%%" matches one percent sign
        // A mismatch or the end of the text ends the scan with the count so far.
        if (pos >= text.size() || text[pos] != format[f]) break;
        ++pos;
        ++f;
    }
    return count;
}
