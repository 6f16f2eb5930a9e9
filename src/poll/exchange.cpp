/*
 * Sends one command and returns its reply as a string. ExchangeAcknowledged and RequestReply build
 * on this with a prefix check.
 */
#include "poll/exchange.h"

#include <vector>

#include "device/tracker_port.h"

namespace {

constexpr std::uint32_t kReplyCapacity = 1024;
constexpr std::uint32_t kReplyTimeoutMs = 100;

}  // namespace

std::string Exchange(TrackerPort& port, std::string_view command, std::uint32_t capacity,
                     std::uint32_t timeoutMs, const ReplyRule& rule) {
    port.SendCommand(command);
    std::vector<char> buffer(capacity);
    std::uint32_t received = 0;
    // count is the number of bytes ReadReply reports. Only those bytes become the string, so a
    // read that yields nothing gives an empty one.
    const std::uint32_t count = port.ReadReply(buffer.data(), capacity, received, timeoutMs, rule);
    return std::string(buffer.data(), count);
}

bool ExchangeAcknowledged(TrackerPort& port, std::string_view command, std::string_view expected,
                          std::uint32_t capacity, std::uint32_t timeoutMs) {
    return Acknowledges(Exchange(port, command, capacity, timeoutMs, ReplyRule::Acknowledging(expected)),
                        expected);
}

bool RequestReply(TrackerPort& port, const DataRequest& request, std::string& replyText) {
    replyText.clear();
    std::string reply = Exchange(port, request.command, kReplyCapacity, kReplyTimeoutMs, request.end);
    // Another command's reply (one that came late) is never taken for this one's.
    if (reply.size() < request.minLength || !Acknowledges(reply, request.prefix)) return false;
    // replyText receives the reply only after both checks pass, so when this returns false,
    // replyText stays empty.
    replyText = std::move(reply);
    return true;
}
