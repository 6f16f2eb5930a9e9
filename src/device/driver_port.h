#pragma once
// The port to the real tracker: the handle the driver gave, every exchange on it, and the byte trace.
//
// Threads: one thread at a time uses the port: the window's thread while polling is off, the poll thread from
// its Open to its Close (and the window's thread inside the poll thread's blocking calls). The abort flag and
// the gone flag are the only values another thread reads or writes meanwhile.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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
                            std::uint32_t timeoutMs) override;
    std::uint32_t ReadRaw(void* buffer, std::uint32_t count) override;

    // Opens the device at index and sets its time-outs; status, when given, receives the open's status.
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

    // Writes every exchange to a trace file from now on; false when the file cannot be written.
    bool StartTrace(const QString& path);
    void StopTrace() { trace_.Close(); }
    // A second trace beside it, for a recording made from the window: opened and closed by its owner
    // (ByteTrace::OpenNew), stamped on this port's clock, fed the same exchanges.
    ByteTrace& Recording() { return recording_; }

    // Read and write time-outs set on every opening.
    static constexpr d2xx::Dword kReadTimeoutMs = 1000;
    static constexpr d2xx::Dword kWriteTimeoutMs = 200;

  private:
    // Every exchange goes to both traces.
    void TraceWrote(const void* bytes, std::size_t length);
    void TraceRead(const void* bytes, std::size_t length);
    void TraceFlush();
    // Records a gone handle from the status of a call on it; true when it means the device is gone.
    bool NoteHandleStatus(d2xx::Status status);
    const D2xxDriver& Driver() const { return *driver_.load(); }

    // Set on the window's thread while the port is closed; read by whichever thread uses the port.
    std::atomic<const D2xxDriver*> driver_;
    std::function<std::optional<std::int32_t>()> target_;
    d2xx::Handle handle_ = nullptr;
    std::atomic<bool> handleGone_{false};
    std::function<void()> handleGoneNotice_;
    ByteTrace trace_;
    ByteTrace recording_;
};
