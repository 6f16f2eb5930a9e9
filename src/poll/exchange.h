#pragma once
// One command-and-reply exchange on the open port, as every poll step makes it.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/reply_end.h"

class TrackerPort;

// Sends command (its bytes, no terminator) and waits up to timeoutMs for a reply of at most capacity
// bytes, whole by end. Returns the bytes of the reply; empty when nothing (or too much) arrived.
std::string Exchange(TrackerPort& port, std::string_view command, std::uint32_t capacity,
                     std::uint32_t timeoutMs, const ReplyRule& rule = ReplyEnd::NoEndMark);

// A reply acknowledges when it is at least as long as expected and begins with it; more bytes are ignored.
inline bool Acknowledges(std::string_view reply, std::string_view expected) {
    return reply.size() >= expected.size() && reply.substr(0, expected.size()) == expected;
}

// Sends command and reads its acknowledgement: whole once as many bytes have come as expected has, or as soon
// as they cannot be it. True when it acknowledges.
bool ExchangeAcknowledged(TrackerPort& port, std::string_view command, std::string_view expected,
                          std::uint32_t capacity, std::uint32_t timeoutMs);

// An ordinary data request, as its group declares it beside its command: the reply it keeps must begin
// with prefix and have at least minLength bytes; end says when it is whole.
struct DataRequest {
    std::string_view command;
    std::string_view prefix;
    std::uint32_t minLength = 0;
    ReplyEnd end = ReplyEnd::Semicolon;
};

// Empties replyText, asks with a 1024-byte buffer and a 100 ms deadline, and keeps a reply with the
// request's prefix and least length in replyText. True when it kept one.
bool RequestReply(TrackerPort& port, const DataRequest& request, std::string& replyText);
