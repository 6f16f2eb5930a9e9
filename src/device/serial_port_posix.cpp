// POSIX terminals: the port's node opened non-blocking, waits done with poll(), so that a time-out, a
// hang-up and Cancel all end a wait.
#include "device/serial_port.h"

#if defined(__unix__) || defined(__APPLE__)

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "device/serial_low_latency.h"

namespace {

// The test hook is read at each Open; it is atomic because tests may set it from a thread other
// than the one that opens. nullptr selects SystemOpen.
std::atomic<SerialOpenFunction> openFunction{nullptr};

int SystemOpen(const char* path, int flags) {
    return ::open(path, flags);
}

// Maps an errno to the caller's categories; EWOULDBLOCK joins EBUSY because a held lock means the
// port is in use, and anything unlisted becomes Failed.
SerialPort::OpenError ErrorOfOpen(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return SerialPort::OpenError::NoAccess;
        case EBUSY:
        case EWOULDBLOCK:
            return SerialPort::OpenError::Busy;
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            return SerialPort::OpenError::Missing;
        default:
            return SerialPort::OpenError::Failed;
    }
}

// The bridge's power-on settings: 9600 baud 8N1, no flow control, raw, the modem lines left alone at
// close. A read returns as soon as one byte is there (VMIN 1), so 0 from read() means a hang-up.
bool SetPowerOnLine(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    // cfmakeraw clears only IXON of these flags, so software flow control is switched off in full
    // here.
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // CSIZE is cleared so that CS8 below sets the size alone; with HUPCL off, close leaves the
    // modem lines as they are, and with CRTSCTS off there is no hardware flow control.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | HUPCL | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, B9600) != 0 || cfsetospeed(&t, B9600) != 0) return false;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

// Gives poll the time left until deadline, rounded up so that poll does not wake just short of it
// (2.3 ms left gives 3). It is 0 once the deadline has passed and capped at 1,000,000 ms to fit an
// int.
int WaitMs(const std::chrono::steady_clock::time_point& deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > 1000000 ? 1000000 : static_cast<int>(ms);
}

struct SpeedOf {
    std::uint32_t baud;
    speed_t speed;
};

// Only rates listed here can be set; the higher ones appear only where the platform defines their
// constants.
constexpr SpeedOf kSpeeds[] = {
    {300, B300},         {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},       {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},     {115200, B115200}, {230400, B230400},
#ifdef B460800
    {460800, B460800},
#endif
#ifdef B921600
    {921600, B921600},
#endif
#ifdef B3000000
    {3000000, B3000000},
#endif
};

// Reads the current settings, applies change and writes them back, so settings the change does not
// touch keep their values.
template <typename Change>
SerialPort::Setting ChangeLine(int fd, Change change) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return SerialPort::Setting::Failed;
    change(t);
    return tcsetattr(fd, TCSANOW, &t) == 0 ? SerialPort::Setting::Done : SerialPort::Setting::Failed;
}

}  // namespace

void SetSerialOpenFunction(SerialOpenFunction open) {
    openFunction.store(open);
}

SerialPort::Opened SerialPort::Open(const std::string& path) {
    Opened result;
    const SerialOpenFunction open = openFunction.load();
    // Opened non-blocking so that reads and writes never block and every wait goes through poll;
    // O_NOCTTY keeps the port from becoming the controlling terminal.
    const int fd = (open ? open : &SystemOpen)(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.systemError = errno;
        result.error = ErrorOfOpen(result.systemError);
        return result;
    }
    // fail records the error, takes off the exclusive mark when it was set, and closes the
    // descriptor, so a failed Open holds nothing; result is captured by reference and is therefore
    // moved out.
    auto fail = [&](int error, bool exclusiveSet) -> Opened {
        result.systemError = error;
        result.error = ErrorOfOpen(error);
        if (exclusiveSet) ioctl(fd, TIOCNXCL);
        ::close(fd);
        return std::move(result);
    };
    if (!isatty(fd)) return fail(ENOTTY, false);
    // The lock first: a port that another opener holds must not be marked exclusive by us.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(errno == EWOULDBLOCK ? EBUSY : errno, false);
    if (ioctl(fd, TIOCEXCL) != 0) return fail(errno, false);
    // An errno of 0 is reported as EIO, so systemError is not 0 after this failure.
    if (!SetPowerOnLine(fd)) return fail(errno ? errno : EIO, true);
    // Bytes that arrived before this open belong to nobody's exchange.
    tcflush(fd, TCIFLUSH);
    // wake[0] becomes wakeRead_ and wake[1] wakeWrite_; the pipe is non-blocking so that Cancel's
    // write returns at once even when the pipe is full.
    int wake[2];
    // Close-on-exec from the start: another thread may start a program at any moment.
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return fail(errno, true);
    // A port without low latency still opens; it keeps the driver's timing, and LowLatency reports
    // false.
    const bool lowLatency = EnableSerialLowLatency(fd);
    result.port.reset(new SerialPort(fd, wake[0], wake[1], lowLatency));
    result.error = OpenError::None;
    return result;
}

SerialPort::~SerialPort() {
    // The exclusive mark outlives this descriptor while another holds the port (a pseudo-terminal's
    // other side), so take it off; the lock goes with the descriptor.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

// The byte is never read back, so the pipe stays readable and every later poll in Read or Write
// sees the cancel at once.
void SerialPort::Cancel() {
    const char byte = 1;
    if (::write(wakeWrite_, &byte, 1) < 0) {
        // Full means already cancelled.
    }
}

// Reads first and polls only when the port has nothing, so bytes already queued are taken without
// waiting. A nullopt timeout polls with -1 until all n arrive; with a timeout, the deadline ends
// the loop with Done and a partial count, and 0 gives one non-blocking pass.
SerialPort::Io SerialPort::Read(void* buffer, std::size_t n, Timeout timeout, std::size_t& count) {
    count = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds(0));
    bool hungUp = false;
    while (count < n) {
        const ssize_t got = ::read(fd_, bytes + count, n - count);
        if (got > 0) {
            count += static_cast<std::size_t>(got);
            continue;
        }
        if (got == 0) return Io::Gone;  // with VMIN 1, only a hang-up reads nothing
        if (errno == EINTR) continue;
        // hungUp comes from the previous poll: a port that reported hang-up or error without data,
        // and still has nothing to read, is treated as gone instead of being polled again.
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || hungUp) return Io::Gone;
        const int waitMs = timeout ? WaitMs(deadline) : -1;
        if (timeout && waitMs == 0) break;
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = poll(fds, 2, waitMs);
        if (ready < 0 && errno != EINTR) return Io::Gone;
        if (ready > 0 && fds[1].revents) return Io::Gone;
        if (fds[0].revents & POLLNVAL) return Io::Gone;
        hungUp = (fds[0].revents & (POLLHUP | POLLERR)) && !(fds[0].revents & POLLIN);
    }
    return Io::Done;
}

// Works like Read, except that a hang-up or error reported by poll ends the write at once, and a
// write that accepts zero bytes counts as gone.
SerialPort::Io SerialPort::Write(const void* buffer, std::size_t n, Timeout timeout, std::size_t& count) {
    count = 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds(0));
    while (count < n) {
        const ssize_t put = ::write(fd_, bytes + count, n - count);
        if (put > 0) {
            count += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return Io::Gone;
        const int waitMs = timeout ? WaitMs(deadline) : -1;
        if (timeout && waitMs == 0) break;
        pollfd fds[2] = {{fd_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = poll(fds, 2, waitMs);
        if (ready < 0 && errno != EINTR) return Io::Gone;
        if (ready > 0 && fds[1].revents) return Io::Gone;
        if (fds[0].revents & (POLLNVAL | POLLHUP | POLLERR)) return Io::Gone;
    }
    return Io::Done;
}

// Counts the driver's input queue with FIONREAD; a failure or a negative count is reported as a
// gone port.
std::optional<std::uint32_t> SerialPort::BytesWaiting() const {
    int n = 0;
    if (ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return std::nullopt;  // a hung-up port refuses it
    return static_cast<std::uint32_t>(n);
}

// A failed query reports 0, so it cannot be told apart from an empty output queue.
std::uint32_t SerialPort::BytesUnsent() const {
    int n = 0;
    if (ioctl(fd_, TIOCOUTQ, &n) != 0 || n < 0) return 0;
    return static_cast<std::uint32_t>(n);
}

bool SerialPort::Flush(bool received, bool unsent) {
    if (!received && !unsent) return true;
    const int queue = received && unsent ? TCIOFLUSH : received ? TCIFLUSH : TCOFLUSH;
    return tcflush(fd_, queue) == 0;
}

// A rate is set, for both directions, only on an exact match in kSpeeds; 250000 or any other
// unlisted rate gives Unsupported and leaves the line unchanged.
SerialPort::Setting SerialPort::SetBaudRate(std::uint32_t baud) {
    for (const SpeedOf& s : kSpeeds) {
        if (s.baud != baud) continue;
        return ChangeLine(fd_, [&](termios& t) {
            cfsetispeed(&t, s.speed);
            cfsetospeed(&t, s.speed);
        });
    }
    return Setting::Unsupported;
}

SerialPort::Setting SerialPort::SetDataFormat(int dataBits, int stopBits, Parity parity) {
    // Only 7 or 8 data bits and 1 or 2 stop bits are accepted; anything else returns before the
    // settings are read.
    if ((dataBits != 7 && dataBits != 8) || (stopBits != 1 && stopBits != 2)) return Setting::Unsupported;
#ifndef CMSPAR
    if (parity == Parity::Mark || parity == Parity::Space) return Setting::Unsupported;
#endif
    return ChangeLine(fd_, [&](termios& t) {
        // The old size, stop bits and parity are cleared first, so nothing of the previous format
        // remains.
        t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD);
#ifdef CMSPAR
        t.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
#endif
        t.c_cflag |= dataBits == 7 ? CS7 : CS8;
        if (stopBits == 2) t.c_cflag |= CSTOPB;
        switch (parity) {
            case Parity::None:
                break;
            case Parity::Odd:
                t.c_cflag |= PARENB | PARODD;
                break;
            case Parity::Even:
                t.c_cflag |= PARENB;
                break;
#ifdef CMSPAR
            // With CMSPAR, PARODD selects a parity bit that is always 1 (mark), and its absence
            // one that is always 0 (space).
            case Parity::Mark:
                t.c_cflag |= PARENB | PARODD | CMSPAR;
                break;
            case Parity::Space:
                t.c_cflag |= PARENB | CMSPAR;
                break;
#else
            default:
                break;
#endif
        }
    });
}

// Both kinds of flow control are cleared first, so None turns both off and choosing one turns the
// other off; xon and xoff are used only for XonXoff.
SerialPort::Setting SerialPort::SetFlowControl(Flow flow, unsigned char xon, unsigned char xoff) {
    return ChangeLine(fd_, [&](termios& t) {
        t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
        t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        if (flow == Flow::RtsCts) t.c_cflag |= CRTSCTS;
        if (flow == Flow::XonXoff) {
            t.c_iflag |= IXON | IXOFF;
            t.c_cc[VSTART] = xon;
            t.c_cc[VSTOP] = xoff;
        }
    });
}

// Sets or clears RTS through the modem-line ioctls; ENOTTY or EINVAL becomes Unsupported, and any
// other error Failed.
SerialPort::Setting SerialPort::SetRts(bool on) {
    const int line = TIOCM_RTS;
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return Setting::Done;
    return errno == ENOTTY || errno == EINVAL ? Setting::Unsupported : Setting::Failed;
}

#endif
