#pragma once
// Recorded sessions and traces: one exchange a line, "<ms> <command> -> <reply>", bytes escaped as the port's
// trace writes them, "(none)" for no reply. Blank lines and lines beginning with "#" are comments.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

struct SessionEntry {
    std::uint64_t ms = 0;
    std::string command;
    std::string reply;  // empty: no reply
    int line = 0;       // in the file, for messages
};

struct SessionRead {
    std::vector<SessionEntry> entries;
    std::vector<std::string> errors;  // lines that are no exchange, with their numbers
};

SessionRead ReadSession(std::istream& in);
