#pragma once
// One command-and-reply exchange on the open link, as every poll step makes it.

#include <cstdint>
#include <string>
#include <string_view>

class DeviceLink;

// Sends command (its bytes, no terminator) and waits up to timeoutMs for a reply of at most capacity
// bytes. Returns the bytes of the reply; empty when nothing (or too much) arrived.
std::string Exchange(DeviceLink& link, std::string_view command, std::uint32_t capacity,
                     std::uint32_t timeoutMs);

// A reply acknowledges when it is at least as long as expected and begins with it; more bytes are ignored.
inline bool Acknowledges(std::string_view reply, std::string_view expected) {
    return reply.size() >= expected.size() && reply.substr(0, expected.size()) == expected;
}
