#pragma once
// A serial port opened as the tracker's bridge wants it: raw bytes at the bridge's power-on line settings
// (9600 baud, 8 data bits, no parity, 1 stop bit, no flow control), hang-up on close off, held exclusively
// (TIOCEXCL and an advisory flock, so that a second opener that takes the lock fails), received bytes
// passed on at once where the driver allows. POSIX terminals; on other platforms every open fails.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The system call that opens a port's node. Tests put one here that refuses with a chosen errno (EACCES,
// EBUSY): running as root, they would not see a refusal otherwise. nullptr restores the system's open.
using SerialOpenFunction = int (*)(const char* path, int flags);
void SetSerialOpenFunction(SerialOpenFunction open);

class SerialPort {
  public:
    enum class OpenError { None, NoAccess, Busy, Missing, Failed };
    struct Opened {
        std::unique_ptr<SerialPort> port;  // set when error is None
        OpenError error = OpenError::Failed;
        int systemError = 0;  // the errno behind the error
    };
    static Opened Open(const std::string& path);

    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    using Timeout = std::optional<std::chrono::milliseconds>;  // nullopt: wait without bound

    // Done: the wait ended by count or time-out, `count` says how much moved. Gone: the port hung up or
    // was removed, or Cancel was called; `count` says how much moved before.
    enum class Io { Done, Gone };
    // Returns when n bytes arrived or the time-out passed.
    Io Read(void* buffer, std::size_t n, Timeout timeout, std::size_t& count);
    // Returns when all n bytes are handed to the driver or the time-out passed.
    Io Write(const void* buffer, std::size_t n, Timeout timeout, std::size_t& count);
    // Bytes received and not yet read; nullopt when the port is gone.
    std::optional<std::uint32_t> BytesWaiting() const;
    std::uint32_t BytesUnsent() const;
    bool Flush(bool received, bool unsent);
    // Ends every wait in Read and Write, now and later: the port is being closed by another thread.
    void Cancel();
    bool LowLatency() const { return lowLatency_; }

    // Line settings beyond the power-on ones. The tracker's link never changes them.
    enum class Setting { Done, Unsupported, Failed };
    enum class Parity { None, Odd, Even, Mark, Space };
    enum class Flow { None, RtsCts, XonXoff };
    Setting SetBaudRate(std::uint32_t baud);
    Setting SetDataFormat(int dataBits, int stopBits, Parity parity);
    Setting SetFlowControl(Flow flow, unsigned char xon, unsigned char xoff);
    Setting SetRts(bool on);

  private:
    SerialPort(int fd, int wakeRead, int wakeWrite, bool lowLatency)
        : fd_(fd), wakeRead_(wakeRead), wakeWrite_(wakeWrite), lowLatency_(lowLatency) {}

    const int fd_;
    const int wakeRead_, wakeWrite_;  // a pipe that Cancel makes readable
    const bool lowLatency_;
};
