#include "poll/exchange.h"

#include <vector>

#include "device/tracker_port.h"

namespace {

constexpr std::uint32_t kReplyCapacity = 1024;
constexpr std::uint32_t kReplyTimeoutMs = 100;

}  // namespace

std::string Exchange(TrackerPort& port, std::string_view command, std::uint32_t capacity,
                     std::uint32_t timeoutMs) {
    port.SendCommand(command);
    std::vector<char> buffer(capacity);
    std::uint32_t received = 0;
    const std::uint32_t count = port.ReadReply(buffer.data(), capacity, received, timeoutMs);
    return std::string(buffer.data(), count);
}

bool RequestReply(TrackerPort& port, std::string_view command, std::uint32_t minLength,
                  std::string& replyText) {
    replyText.clear();
    std::string reply = Exchange(port, command, kReplyCapacity, kReplyTimeoutMs);
    if (reply.empty() || reply.size() < minLength) return false;
    replyText = std::move(reply);
    return true;
}
