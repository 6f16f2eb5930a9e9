#pragma once
// The port to the real tracker: the handle the driver gave, every exchange on it, and the byte trace.
//
// Threads: one thread at a time uses the port: the window's thread while polling is off, the poll thread from
// its Open to its Close (and the window's thread inside the poll thread's blocking calls). The abort flag,
// the gone flag and the slow-line flag are the only values another thread reads or writes meanwhile.

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "d2xx/d2xx_api.h"
#include "device/byte_trace.h"
#include "device/d2xx_driver.h"
#include "device/tracker_port.h"

class DriverPort : public TrackerPort {
  public:
    // driver must outlive the port. target tells which index Open() opens: the tracker the link knows, or
    // nothing.
    DriverPort(const D2xxDriver& driver, Clock& clock, std::function<std::optional<std::int32_t>()> target);

    // The driver whose devices the port opens from now on (the binding that found the tracker). Only while
    // the port is closed; the driver must outlive the port.
    void UseDriver(const D2xxDriver& driver) { driver_ = &driver; }
    ~DriverPort() override;

    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return handle_ != nullptr; }
    void SendCommand(const void* bytes, std::uint32_t length) override;
    using TrackerPort::SendCommand;
    std::uint32_t ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                            std::uint32_t timeoutMs, const ReplyRule& rule) override;
    using TrackerPort::ReadReply;
    std::uint32_t ReadRaw(void* buffer, std::uint32_t count) override;

    // Opens the device at index, sets the bridge's latency timer (first, so that nothing waits on the old
    // one) and the time-outs; status, when given, receives the open's status.
    bool OpenAt(std::int32_t index, d2xx::Status* status);
    // The serial number of the open device, cut to the driver's buffer; nothing when the call fails.
    std::optional<std::string> SerialNumber();
    d2xx::Handle Handle() const { return handle_; }
    // Takes over an open handle, or lets go of it without closing it (tests that read through a second
    // driver table).
    void Adopt(d2xx::Handle handle) { handle_ = handle; }

    // A call on the open handle failed with a status that means its device is gone (not a time-out). Set by
    // the thread that made the call, cleared when a device is opened again.
    bool HandleGone() const { return handleGone_.load(); }
    // Runs on that thread when a handle is first found gone. Set it before any poll thread starts.
    void SetHandleGoneNotice(std::function<void()> notice) { handleGoneNotice_ = std::move(notice); }

    // Asked after every Open() with what the opened device says of itself: false closes it again, without a
    // reset (it may be another program's adapter that took the tracker's place in the list), and the open
    // fails. Set it before any poll thread starts.
    using OpenedCheck = std::function<bool(const std::string& serial, const std::string& description)>;
    void SetOpenedCheck(OpenedCheck check) { openedCheck_ = std::move(check); }

    // Writes every exchange to a trace file from now on; false, with the reason in why, when the file
    // cannot be written.
    bool StartTrace(const QString& path, QString* why = nullptr);
    void StopTrace() { trace_.Close(); }
    // A second trace beside it, for a recording made from the window: opened and closed by its owner
    // (ByteTrace::OpenNew), stamped on this port's clock, fed the same exchanges.
    ByteTrace& Recording() { return recording_; }

    // The bridge's latency timer as the port knows it since the last opening: read back where the driver
    // can, else what setting it answered, else FTDI's power-on 16 ms.
    std::uint32_t LatencyMs() const { return latencyMs_; }
    // More than half of the last replies with an end mark that spanned USB packets needed to be waited for
    // beyond the settling time: the bridge's latency timer could not be lowered. Any thread may read it.
    bool SlowLine() const { return slowLine_.load(); }
    // Runs on the thread that read the reply when SlowLine changes. Set it before any poll thread starts.
    void SetSlowLineNotice(std::function<void(bool)> notice) { slowLineNotice_ = std::move(notice); }

    // Read and write time-outs set on every opening.
    static constexpr d2xx::Dword kReadTimeoutMs = 1000;
    static constexpr d2xx::Dword kWriteTimeoutMs = 200;
    // The latency timer asked for after every opening.
    static constexpr std::uint8_t kLatencyTimerMs = 2;
    // Replies looked back on for the slow line.
    static constexpr std::size_t kSlowLineWindow = 20;
    // At most this much is taken out of the queue before one request.
    static constexpr std::uint32_t kDrainLimit = 65536;

  private:
    class Queue;

    void SetLatencyTimer(d2xx::Handle handle);
    // Before the first write of a request: a quiet line if the last reply never came whole, then the
    // queue emptied into the trace.
    void BeginRequest();
    void TraceStale(std::string_view bytes);
    // Counts a reply with an end mark, longer than one USB packet, towards the slow line.
    void NoteReplyWait(bool waitedLonger);
    void ResetSlowLine();
    // Every exchange, stale line and note goes to both traces: --trace's and the recording's.
    void TraceWrote(const void* bytes, std::size_t length);
    void TraceRead(const void* bytes, std::size_t length);
    void TraceFlush();
    void TraceNote(const std::string& text);
    // Records a gone handle from the status of a call on it; true when it means the device is gone.
    bool NoteHandleStatus(d2xx::Status status);
    const D2xxDriver& Driver() const { return *driver_.load(); }

    // Set on the window's thread while the port is closed; read by whichever thread uses the port.
    std::atomic<const D2xxDriver*> driver_;
    std::function<std::optional<std::int32_t>()> target_;
    d2xx::Handle handle_ = nullptr;
    std::atomic<bool> handleGone_{false};
    std::function<void()> handleGoneNotice_;
    OpenedCheck openedCheck_;
    ByteTrace trace_;
    ByteTrace recording_;

    // Owned by the thread using the port.
    std::uint32_t latencyMs_ = 16;
    bool requestBegun_ = false;       // a request's first write went out; the next read ends it
    bool needsQuiet_ = false;         // the last reply never came whole
    std::uint32_t quietBoundMs_ = 0;  // its deadline, the bound of the wait for a quiet line
    std::array<bool, kSlowLineWindow> waitedLonger_{};
    std::size_t repliesCounted_ = 0;
    std::atomic<bool> slowLine_{false};
    std::function<void(bool)> slowLineNotice_;
};
