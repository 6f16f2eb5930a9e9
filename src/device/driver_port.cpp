// The exchanges on the open handle: a command out, a reply in within a deadline, a plain read; opening and
// closing; the trace of every byte.
#include "device/driver_port.h"

#include <cstring>

namespace {

// A reply counts as complete this long after its first bytes were seen.
constexpr std::uint32_t kSettleMs = 5;

}  // namespace

DriverPort::DriverPort(const D2xxDriver& driver, Clock& clock,
                       std::function<std::optional<std::int32_t>()> target)
    : TrackerPort(clock), driver_(&driver), target_(std::move(target)) {}

DriverPort::~DriverPort() {
    Close();
}

bool DriverPort::NoteHandleStatus(d2xx::Status status) {
    const bool gone = status == d2xx::kInvalidHandle || status == d2xx::kDeviceNotFound ||
                      status == d2xx::kDeviceNotOpened || status == d2xx::kIoError;
    if (gone && !handleGone_.exchange(true) && handleGoneNotice_) handleGoneNotice_();
    return gone;
}

bool DriverPort::OpenAt(std::int32_t index, d2xx::Status* status) {
    d2xx::Handle handle = nullptr;
    const d2xx::Status opened = Driver().Usable() ? Driver().Open(index, &handle) : d2xx::kOtherError;
    if (status) *status = opened;
    if (opened != d2xx::kOk || handle == nullptr) {
        handle_ = nullptr;
        return false;
    }
    handle_ = handle;
    handleGone_ = false;
    // Every later plain read relies on the bounded read, so the time-outs go with every opening.
    if (Driver().SetTimeouts(handle, kReadTimeoutMs, kWriteTimeoutMs) != d2xx::kOk) {
        Close();
        return false;
    }
    return true;
}

bool DriverPort::Open() {
    const std::optional<std::int32_t> index = target_ ? target_() : std::nullopt;
    if (!index || *index < 0 || !Driver().Usable()) return false;
    return OpenAt(*index, nullptr);
}

void DriverPort::Close() {
    TraceFlush();
    if (handle_ != nullptr && Driver().Usable()) {
        Driver().ResetDevice(handle_);
        Driver().Close(handle_);
    }
    handle_ = nullptr;
}

std::optional<std::string> DriverPort::SerialNumber() {
    if (handle_ == nullptr || !Driver().Usable()) return std::nullopt;
    d2xx::Dword type = 0;
    d2xx::Dword id = 0;
    char serial[d2xx::kSerialBufferSize] = {};
    char description[d2xx::kDescriptionBufferSize] = {};
    if (Driver().GetDeviceInfo(handle_, &type, &id, serial, description) != d2xx::kOk) return std::nullopt;
    serial[sizeof serial - 1] = '\0';
    return std::string(serial);
}

void DriverPort::TraceWrote(const void* bytes, std::size_t length) {
    const std::uint32_t now = clock().Now();
    trace_.Wrote(now, bytes, length);
    recording_.Wrote(now, bytes, length);
}

void DriverPort::TraceRead(const void* bytes, std::size_t length) {
    trace_.Read(bytes, length);
    recording_.Read(bytes, length);
}

void DriverPort::TraceFlush() {
    trace_.Flush();
    recording_.Flush();
}

bool DriverPort::StartTrace(const QString& path) {
    return trace_.Open(path, clock().Now());
}

void DriverPort::SendCommand(const void* bytes, std::uint32_t length) {
    if (handle_ == nullptr || !Driver().Usable()) return;
    TraceWrote(bytes, length);
    d2xx::Dword written = 0;
    NoteHandleStatus(Driver().Write(handle_, bytes, length, &written));
}

std::uint32_t DriverPort::ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                                    std::uint32_t timeoutMs) {
    Clock& clock = this->clock();
    const std::uint32_t start = clock.Now();
    if (buffer != nullptr && capacity > 0) std::memset(buffer, 0, capacity);
    received = 0;
    if (buffer == nullptr || !Driver().Usable()) return 0;
    TraceRead(nullptr, 0);  // the reply, if any, follows

    const std::uint32_t pause = timeoutMs / 20;
    while (Elapsed(start, clock.Now()) <= timeoutMs) {
        if (handle_ == nullptr || Aborted()) return 0;
        d2xx::Dword queued = 0;
        d2xx::Dword outgoing = 0;
        d2xx::Dword events = 0;
        // A device that is gone has nothing more to give: no waiting for the deadline.
        if (NoteHandleStatus(Driver().GetStatus(handle_, &queued, &outgoing, &events))) return 0;
        if (queued == 0) {
            clock.Sleep(pause);
            continue;
        }
        // First bytes seen: whatever has arrived after the settling time is the reply.
        clock.Sleep(kSettleMs);
        queued = 0;
        if (NoteHandleStatus(Driver().GetStatus(handle_, &queued, &outgoing, &events))) return 0;
        if (queued == 0 || queued > capacity) return 0;  // a reply too big stays queued for a larger read
        d2xx::Dword got = 0;
        const d2xx::Status status = Driver().Read(handle_, buffer, queued, &got);
        NoteHandleStatus(status);
        if (status != d2xx::kOk || got > queued) return 0;
        TraceRead(buffer, got);
        received = got;
        return got;
    }
    return 0;
}

std::uint32_t DriverPort::ReadRaw(void* buffer, std::uint32_t count) {
    if (handle_ == nullptr || buffer == nullptr || !Driver().Usable()) return 0;
    TraceRead(nullptr, 0);
    d2xx::Dword got = 0;
    NoteHandleStatus(Driver().Read(handle_, buffer, count, &got));
    if (got > count) return 0;  // a count beyond the request is the driver's error
    TraceRead(buffer, got);
    return got;
}
