#include "poll/exchange.h"

#include <vector>

#include "device/tracker_port.h"

namespace {

constexpr std::uint32_t kReplyCapacity = 1024;
constexpr std::uint32_t kReplyTimeoutMs = 100;

}  // namespace

std::string Exchange(TrackerPort& port, std::string_view command, std::uint32_t capacity,
                     std::uint32_t timeoutMs, ReplyEnd end) {
    port.SendCommand(command);
    std::vector<char> buffer(capacity);
    std::uint32_t received = 0;
    const std::uint32_t count = port.ReadReply(buffer.data(), capacity, received, timeoutMs, end);
    return std::string(buffer.data(), count);
}

bool RequestReply(TrackerPort& port, const DataRequest& request, std::string& replyText) {
    replyText.clear();
    std::string reply = Exchange(port, request.command, kReplyCapacity, kReplyTimeoutMs, request.end);
    // Another command's reply (one that came late) is never taken for this one's.
    if (reply.size() < request.minLength || !Acknowledges(reply, request.prefix)) return false;
    replyText = std::move(reply);
    return true;
}
