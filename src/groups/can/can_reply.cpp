#include "groups/can/can_reply.h"

#include <array>

#include "base/scan_fields.h"

namespace {

constexpr std::size_t kFieldDigits = 8;

bool HexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the record at the start of text (its three fields converted) has its last field cut by the end of
// the text: the number there runs to the end with fewer than eight characters, so more may have been coming.
bool LastFieldCut(std::string_view text) {
    const std::size_t zero = text.find('\0');  // the scan ends at a zero byte, as a C string does
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    std::size_t at = text.find(',');
    if (at != std::string_view::npos) at = text.find(',', at + 1);
    if (at == std::string_view::npos) return false;
    std::string_view last = text.substr(at + 1);
    while (!last.empty() && (last.front() == ' ' || (last.front() >= '\t' && last.front() <= '\r')))
        last.remove_prefix(1);
    // As the scan reads it: a sign, "0x", hexadecimal digits.
    std::size_t i = 0;
    if (i < last.size() && (last[i] == '+' || last[i] == '-')) ++i;
    if (i + 1 < last.size() && last[i] == '0' && (last[i + 1] == 'x' || last[i + 1] == 'X')) i += 2;
    while (i < last.size() && HexDigit(last[i])) ++i;
    return i == last.size() && last.size() < kFieldDigits;
}

}  // namespace

std::vector<CanFrame> ParseCanReply(std::string_view text) {
    std::vector<CanFrame> records;
    constexpr std::string_view kPrefix = "CAN_STATE:";
    if (text.substr(0, kPrefix.size()) != kPrefix) return records;

    std::size_t pos = kPrefix.size();
    while (pos < text.size() && text[pos] != ';') {
        std::array<std::int32_t, 3> fields{};
        if (ScanFields(text.substr(pos), "%08X,%08X,%08X", fields) != 3) break;
        // A reply cut inside its last record's last field: that field would read with fewer digits.
        if (LastFieldCut(text.substr(pos))) break;
        records.push_back(CanFrame{static_cast<std::uint32_t>(fields[0]),
                                   static_cast<std::uint32_t>(fields[1]),
                                   static_cast<std::uint32_t>(fields[2])});
        // Over the three fields: past each ",", but a ";" stays under the read position and ends the run.
        for (int field = 0; field < 3; ++field) {
            pos = text.find_first_of(",;", pos);
            if (pos == std::string_view::npos) {
                pos = text.size();
                break;
            }
            if (text[pos] == ';') break;
            ++pos;
        }
    }
    return records;
}
