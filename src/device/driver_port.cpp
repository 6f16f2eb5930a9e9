// The exchanges on the open handle: a command out, a reply in within a deadline, a plain read; opening and
// closing; the trace of every byte.
#include "device/driver_port.h"

#include <algorithm>
#include <cstring>

#include "device/reply_reader.h"

namespace {

// The data bytes of one USB packet of the bridge: only a longer reply can tell how long its timer is.
constexpr std::uint32_t kUsbPacketData = 62;

}  // namespace

// The open handle's receive queue, as the reading rule sees it.
class DriverPort::Queue : public ReplySource {
  public:
    explicit Queue(DriverPort& port) : port_(port) {}

    std::optional<std::uint32_t> Waiting() override {
        if (port_.handle_ == nullptr || !port_.Driver().Usable()) return std::nullopt;
        d2xx::Dword queued = 0, outgoing = 0, events = 0;
        const d2xx::Status status = port_.Driver().GetStatus(port_.handle_, &queued, &outgoing, &events);
        // A device that is gone has nothing more to give: no waiting for the deadline.
        if (port_.NoteHandleStatus(status)) return std::nullopt;
        return queued;
    }
    std::optional<std::uint32_t> Read(char* buffer, std::uint32_t count) override {
        if (port_.handle_ == nullptr || !port_.Driver().Usable()) return std::nullopt;
        d2xx::Dword got = 0;
        const d2xx::Status status = port_.Driver().Read(port_.handle_, buffer, count, &got);
        port_.NoteHandleStatus(status);
        // A count beyond the request is the driver's error.
        if (status != d2xx::kOk || got > count) return std::nullopt;
        return got;
    }
    bool Aborted() const override { return port_.Aborted(); }

  private:
    DriverPort& port_;
};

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
    requestBegun_ = false;
    needsQuiet_ = false;
    SetLatencyTimer(handle);
    // Every later plain read relies on the bounded read, so the time-outs go with every opening.
    if (Driver().SetTimeouts(handle, kReadTimeoutMs, kWriteTimeoutMs) != d2xx::kOk) {
        Close();
        return false;
    }
    return true;
}

// A reply longer than one USB packet sends its last piece when the bridge's latency timer expires: the
// shorter the timer, the sooner a reply is whole. A refusal is no failure; the timer read back tells the wait
// for a quiet line how long the bridge may hold bytes.
void DriverPort::SetLatencyTimer(d2xx::Handle handle) {
    const d2xx::Status set = Driver().SetLatencyTimer(handle, kLatencyTimerMs);
    std::uint8_t readBack = 0;
    const std::optional<d2xx::Status> read = Driver().GetLatencyTimer(handle, &readBack);
    const bool known = read && *read == d2xx::kOk && readBack > 0;
    latencyMs_ = known ? readBack : set == d2xx::kOk ? std::uint32_t{kLatencyTimerMs} : kUnknownLatencyMs;
    std::string note =
        "latency timer: " + std::to_string(kLatencyTimerMs) + " ms " +
        (set == d2xx::kOk ? std::string("set") : "refused (status " + std::to_string(set) + ")");
    note += known ? ", reads " + std::to_string(readBack) + " ms"
                  : ", taken as " + std::to_string(latencyMs_) + " ms";
    TraceNote(note);
    ResetSlowLine();
}

bool DriverPort::Open() {
    const std::optional<std::int32_t> index = target_ ? target_() : std::nullopt;
    if (!index || *index < 0 || !Driver().Usable()) return false;
    if (!OpenAt(*index, nullptr)) return false;
    if (!openedCheck_) return true;
    d2xx::Dword type = 0;
    d2xx::Dword id = 0;
    char serial[d2xx::kSerialBufferSize] = {};
    char description[d2xx::kDescriptionBufferSize] = {};
    const bool told = Driver().GetDeviceInfo(handle_, &type, &id, serial, description) == d2xx::kOk;
    serial[sizeof serial - 1] = '\0';
    description[sizeof description - 1] = '\0';
    if (told && openedCheck_(serial, description)) return true;
    Driver().Close(handle_);
    handle_ = nullptr;
    return false;
}

void DriverPort::Close() {
    TraceFlush();
    requestBegun_ = false;
    needsQuiet_ = false;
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

void DriverPort::TraceNote(const std::string& text) {
    trace_.Note(text);
    recording_.Note(text);
}

bool DriverPort::StartTrace(const QString& path, QString* why) {
    return trace_.Open(path, clock().Now(), why);
}

void DriverPort::TraceStale(std::string_view bytes) {
    const std::uint32_t now = clock().Now();
    trace_.Stale(now, bytes);
    recording_.Stale(now, bytes);
}

void DriverPort::BeginRequest() {
    Queue queue(*this);
    if (needsQuiet_) {
        // A reply that never came whole may still be on its way: let it end before the queue is emptied.
        WaitForQuietLine(queue, clock(), kQuietLineMs, quietBoundMs_);
        needsQuiet_ = false;
    }
    TraceStale(DrainQueue(queue, kDrainLimit));
}

void DriverPort::SendCommand(const void* bytes, std::uint32_t length) {
    if (handle_ == nullptr || !Driver().Usable()) return;
    if (!requestBegun_) {
        requestBegun_ = true;
        BeginRequest();
    }
    TraceWrote(bytes, length);
    d2xx::Dword written = 0;
    NoteHandleStatus(Driver().Write(handle_, bytes, length, &written));
}

std::uint32_t DriverPort::ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                                    std::uint32_t timeoutMs, const ReplyRule& rule) {
    if (buffer != nullptr && capacity > 0) std::memset(buffer, 0, capacity);
    received = 0;
    requestBegun_ = false;
    if (buffer == nullptr || !Driver().Usable() || handle_ == nullptr) return 0;
    TraceRead(nullptr, 0);  // the reply, if any, follows

    Queue queue(*this);
    auto* bytes = static_cast<char*>(buffer);
    const ReplyRead read =
        ReadWholeReply(queue, clock(), bytes, ReplyWait{capacity, timeoutMs, rule, latencyMs_});
    if (read.outcome != ReplyOutcome::Whole) {
        needsQuiet_ = true;
        quietBoundMs_ = timeoutMs;
    }
    switch (read.outcome) {
        case ReplyOutcome::Whole:
        case ReplyOutcome::Cut:
            TraceRead(bytes, read.length);  // before a note, which would cut the exchange's line in two
            if (rule.end != ReplyEnd::NoEndMark && read.length > kUsbPacketData)
                NoteReplyWait(read.waitedLonger);
            received = read.length;
            return read.length;
        case ReplyOutcome::TooLong: {
            // Taken out whole, so that the next request finds the line clear: the reply counts as none.
            const std::string rest = DrainQueue(queue, kDrainLimit);
            TraceStale(std::string(bytes, read.length) + rest);
            std::memset(buffer, 0, capacity);
            return 0;
        }
        case ReplyOutcome::Silent:
        case ReplyOutcome::Failed:
            break;
    }
    std::memset(buffer, 0, capacity);
    return 0;
}

void DriverPort::NoteReplyWait(bool waitedLonger) {
    waitedLonger_[repliesCounted_ % kSlowLineWindow] = waitedLonger;
    ++repliesCounted_;
    const auto slow = static_cast<std::size_t>(std::count(waitedLonger_.begin(), waitedLonger_.end(), true));
    const bool now = slow > kSlowLineWindow / 2;
    if (now == slowLine_.load()) return;
    slowLine_ = now;
    TraceNote(now ? "replies keep arriving after the settling time: the bridge's latency timer is long"
                  : "replies arrive within the settling time again");
    if (slowLineNotice_) slowLineNotice_(now);
}

void DriverPort::ResetSlowLine() {
    waitedLonger_.fill(false);
    repliesCounted_ = 0;
    if (slowLine_.exchange(false) && slowLineNotice_) slowLineNotice_(false);
}

std::uint32_t DriverPort::ReadRaw(void* buffer, std::uint32_t count) {
    requestBegun_ = false;
    if (handle_ == nullptr || buffer == nullptr || !Driver().Usable()) return 0;
    TraceRead(nullptr, 0);
    d2xx::Dword got = 0;
    NoteHandleStatus(Driver().Read(handle_, buffer, count, &got));
    if (got > count) return 0;  // a count beyond the request is the driver's error
    TraceRead(buffer, got);
    return got;
}
