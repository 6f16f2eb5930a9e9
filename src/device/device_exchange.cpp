// The exchange primitives on the open handle: a command out, a reply in within a deadline, a plain read.
#include <cstring>

#include "app/tick_clock.h"
#include "device/device_link.h"

namespace {

// A reply counts as complete this long after its first bytes were seen.
constexpr std::uint32_t kSettleMs = 5;

}  // namespace

void DeviceLink::SendCommand(const void* bytes, std::uint32_t length) {
    if (DeviceHandle == nullptr || !Usable()) return;
    d2xx::Dword written = 0;
    NoteHandleStatus(driver_.Write(DeviceHandle, bytes, length, &written));
}

void DeviceLink::SendCommand(const char* text) {
    if (text == nullptr) return;
    SendCommand(text, static_cast<std::uint32_t>(std::strlen(text)));
}

std::uint32_t DeviceLink::ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                                    std::uint32_t timeoutMs) {
    const std::uint32_t start = tick::Now();
    if (buffer != nullptr && capacity > 0) std::memset(buffer, 0, capacity);
    received = 0;
    if (buffer == nullptr || !Usable()) return 0;

    const std::uint32_t pause = timeoutMs / 20;
    while (tick::Elapsed(start) <= timeoutMs) {
        if (DeviceHandle == nullptr || Aborted()) return 0;
        d2xx::Dword queued = 0;
        d2xx::Dword outgoing = 0;
        d2xx::Dword events = 0;
        // A device that is gone has nothing more to give: no waiting for the deadline.
        if (NoteHandleStatus(driver_.GetStatus(DeviceHandle, &queued, &outgoing, &events))) return 0;
        if (queued == 0) {
            tick::Sleep(pause);
            continue;
        }
        // First bytes seen: whatever has arrived after the settling time is the reply.
        tick::Sleep(kSettleMs);
        queued = 0;
        if (NoteHandleStatus(driver_.GetStatus(DeviceHandle, &queued, &outgoing, &events))) return 0;
        if (queued == 0 || queued > capacity) return 0;  // a reply too big stays queued for a larger read
        d2xx::Dword got = 0;
        const d2xx::Status status = driver_.Read(DeviceHandle, buffer, queued, &got);
        NoteHandleStatus(status);
        if (status != d2xx::kOk || got > queued) return 0;
        received = got;
        return got;
    }
    return 0;
}

std::uint32_t DeviceLink::ReadRaw(void* buffer, std::uint32_t count) {
    if (DeviceHandle == nullptr || buffer == nullptr || !Usable()) return 0;
    d2xx::Dword got = 0;
    NoteHandleStatus(driver_.Read(DeviceHandle, buffer, count, &got));
    return got > count ? 0 : got;  // a count beyond the request is the driver's error
}
