#include "replay/session_file.h"

#include <charconv>

#include "device/byte_trace.h"

namespace {

constexpr std::string_view kArrow = " -> ";
constexpr std::string_view kNone = "(none)";

}  // namespace

SessionRead ReadSession(std::istream& in) {
    SessionRead result;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        SessionEntry entry;
        entry.line = number;
        const char* begin = line.data();
        const char* end = begin + line.size();
        const auto [stop, error] = std::from_chars(begin, end, entry.ms);
        const std::size_t space = static_cast<std::size_t>(stop - begin);
        const std::size_t arrow = line.find(kArrow, space);
        if (error != std::errc() || space >= line.size() || line[space] != ' ' ||
            arrow == std::string::npos) {
            result.errors.push_back("line " + std::to_string(number) + ": not an exchange");
            continue;
        }
        entry.command = UnescapeBytes(std::string_view(line).substr(space + 1, arrow - space - 1));
        const std::string_view reply = std::string_view(line).substr(arrow + kArrow.size());
        if (reply != kNone) entry.reply = UnescapeBytes(reply);
        result.entries.push_back(std::move(entry));
    }
    return result;
}
