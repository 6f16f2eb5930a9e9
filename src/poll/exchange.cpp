#include "poll/exchange.h"

#include <vector>

#include "device/device_link.h"

std::string Exchange(DeviceLink& link, std::string_view command, std::uint32_t capacity,
                     std::uint32_t timeoutMs) {
    link.SendCommand(command.data(), static_cast<std::uint32_t>(command.size()));
    std::vector<char> buffer(capacity);
    std::uint32_t received = 0;
    const std::uint32_t count = link.ReadReply(buffer.data(), capacity, received, timeoutMs);
    return std::string(buffer.data(), count);
}
