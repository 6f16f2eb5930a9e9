#include "groups/can/can_reply.h"

#include <array>

#include "base/scan_fields.h"

std::vector<CanFrame> ParseCanReply(std::string_view text) {
    std::vector<CanFrame> records;
    constexpr std::string_view kPrefix = "CAN_STATE:";
    if (text.substr(0, kPrefix.size()) != kPrefix) return records;

    std::size_t pos = kPrefix.size();
    while (pos < text.size() && text[pos] != ';') {
        std::array<std::int32_t, 3> fields{};
        if (ScanFields(text.substr(pos), "%08X,%08X,%08X", fields) != 3) break;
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
