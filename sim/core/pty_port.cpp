/*
 * Bridges one bus device to a pseudo-terminal. Attach opens the device's bus handle, creates the
 * pty and sets it raw, and writes its sysfs description; the destructor undoes whichever of those
 * steps succeeded. Pump, called repeatedly by the owner, gathers the program's bytes from the
 * master into one command. It sends the command once the line has been quiet for kCommandGapMs and
 * copies queued replies back. FollowOpenFailure reflects the bus's open-failure setting on the
 * slave side through a file lock and its permission bits.
 */
#include "core/pty_port.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>

#include "core/bus.h"

namespace sim {

namespace {

constexpr std::size_t kChunk = 4096;
constexpr std::int64_t kLatencyLookMs = 100;

}  // namespace

std::unique_ptr<PtyPort> PtyPort::Attach(DeviceId id, const std::string& tty, const std::string& sysfsRoot,
                                         const std::string& devRoot, std::string* error) {
    const std::optional<DeviceInfo> info = Describe(id);
    if (!info || !info->plugged) {
        if (error) *error = "the device is not on the bus";
        return nullptr;
    }
    // Each later failure just returns nullptr. The unique_ptr's destructor then closes any fd or
    // handle already set, and it skips the sysfs entry because described_ is still false.
    std::unique_ptr<PtyPort> port(new PtyPort());
    port->sysfsRoot_ = sysfsRoot;
    port->devRoot_ = devRoot;
    if (Bus::Instance().OpenAsPort(id, &port->handle_) != d2xx::kOk) {
        // A failed open must not leave a handle behind for the destructor to Close.
        port->handle_ = nullptr;
        if (error) *error = "the device is open elsewhere";
        return nullptr;
    }
    port->master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    if (port->master_ < 0 || grantpt(port->master_) != 0 || unlockpt(port->master_) != 0 ||
        ptsname_r(port->master_, name, sizeof name) != 0) {
        if (error) *error = "cannot make a pseudo-terminal";
        return nullptr;
    }
    // The master is non-blocking, so Pump's read and write loops stop at an empty or full pty
    // instead of stalling the serving thread.
    fcntl(port->master_, F_SETFL, O_NONBLOCK);
    port->slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    if (port->slave_ < 0 || tcgetattr(port->slave_, &raw) != 0) {
        if (error) *error = std::string("cannot open ") + name;
        return nullptr;
    }
    // No echo or line editing, so nothing comes back to the device before the program sets the line up.
    cfmakeraw(&raw);
    tcsetattr(port->slave_, TCSANOW, &raw);
    port->entry_ = SysfsPortEntry{tty, "1-" + std::to_string(id), info->description, info->serial, name};
    if (!CreateSysfsPortEntry(sysfsRoot, devRoot, port->entry_, error)) return nullptr;
    port->described_ = true;
    // Applies the failure the device already has at plug time; later changes arrive through
    // further FollowOpenFailure calls from the owner.
    port->FollowOpenFailure(info->openFailure);
    return port;
}

PtyPort::~PtyPort() {
    if (described_) RemoveSysfsPortEntry(sysfsRoot_, devRoot_, entry_);
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    if (handle_) Bus::Instance().Close(handle_);
}

void PtyPort::FollowLatencyTimer(std::int64_t nowMs) {
    // The attribute file is read at most once per kLatencyLookMs. The very negative start value
    // makes the first call read it.
    if (nowMs - latencyLookedAtMs_ < kLatencyLookMs) return;
    latencyLookedAtMs_ = nowMs;
    std::ifstream in(SysfsLatencyTimerPath(sysfsRoot_, entry_));
    std::string text;
    if (!std::getline(in, text)) return;
    int ms = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    (void)end;
    // Only a whole number from 1 to 255 that differs from the last one given reaches the bridge. A
    // file reading 16 sets the timer once, and later reads of 16 do nothing; text such as "16x"
    // still parses as 16.
    if (ec != std::errc() || ms < 1 || ms > 255 || ms == latencyMs_) return;
    latencyMs_ = ms;
    Bus::Instance().SetLatencyTimer(handle_, static_cast<std::uint8_t>(ms));
}

bool PtyPort::Pump(std::int64_t nowMs) {
    FollowLatencyTimer(nowMs);
    char buffer[kChunk];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;  // nothing more now (EAGAIN), or the program's side is closed
        command_.append(buffer, static_cast<std::size_t>(n));
        lastByteMs_ = nowMs;
    }
    // A command is sent only after no byte has arrived for kCommandGapMs. Bytes read at 100 ms
    // wait through a Pump at 101 ms and go out at 102 ms. The buffer is cleared even when the
    // write fails.
    if (!command_.empty() && nowMs - lastByteMs_ >= kCommandGapMs) {
        d2xx::Dword written = 0;
        const d2xx::Status status = Bus::Instance().Write(
            handle_, command_.data(), static_cast<d2xx::Dword>(command_.size()), &written);
        command_.clear();
        if (status != d2xx::kOk) return false;
    }
    d2xx::Dword ready = 0;
    // A failing queue query or read is taken to mean the device left the bus, and the caller then
    // drops the port.
    if (Bus::Instance().QueueStatus(handle_, &ready) != d2xx::kOk) return false;
    if (ready > 0) {
        std::string reply(ready, '\0');
        d2xx::Dword got = 0;
        if (Bus::Instance().Read(handle_, reply.data(), ready, &got) != d2xx::kOk) return false;
        // Only the bytes actually read are kept, even if fewer arrive than were reported ready.
        toProgram_.append(reply, 0, got);
    }
    while (!toProgram_.empty()) {
        const ssize_t n = write(master_, toProgram_.data(), toProgram_.size());
        if (n <= 0) break;  // the pseudo-terminal is full; the rest goes when the program reads
        toProgram_.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

void PtyPort::FollowOpenFailure(d2xx::Status status) {
    if (status == d2xx::kDeviceNotOpened && !locked_) {
        // If the program still holds the lock, this fails and locked_ stays false, so the next
        // call tries again.
        locked_ = flock(slave_, LOCK_EX | LOCK_NB) == 0;  // taken once the program lets go
    } else if (status != d2xx::kDeviceNotOpened && locked_) {
        flock(slave_, LOCK_UN);
        locked_ = false;
    }
    struct stat st {};
    // The node's permission bits are saved once and put back when the failure changes; a
    // savedMode_ of -1 means nothing is saved.
    if (status == d2xx::kDeviceNotFound && savedMode_ < 0 && fstat(slave_, &st) == 0) {
        savedMode_ = static_cast<int>(st.st_mode & 07777);
        fchmod(slave_, 0);
    } else if (status != d2xx::kDeviceNotFound && savedMode_ >= 0) {
        fchmod(slave_, static_cast<mode_t>(savedMode_));
        savedMode_ = -1;
    }
}

}  // namespace sim
