#pragma once
// One command-and-reply exchange on the open port, as every poll step makes it.

#include <cstdint>
#include <string>
#include <string_view>

class TrackerPort;

// Sends command (its bytes, no terminator) and waits up to timeoutMs for a reply of at most capacity
// bytes. Returns the bytes of the reply; empty when nothing (or too much) arrived.
std::string Exchange(TrackerPort& port, std::string_view command, std::uint32_t capacity,
                     std::uint32_t timeoutMs);

// A reply acknowledges when it is at least as long as expected and begins with it; more bytes are ignored.
inline bool Acknowledges(std::string_view reply, std::string_view expected) {
    return reply.size() >= expected.size() && reply.substr(0, expected.size()) == expected;
}

// The ordinary data request: empties replyText, asks with a 1024-byte buffer and a 100 ms deadline, and keeps
// a reply of at least minLength bytes in replyText. True when it kept one.
bool RequestReply(TrackerPort& port, std::string_view command, std::uint32_t minLength,
                  std::string& replyText);
