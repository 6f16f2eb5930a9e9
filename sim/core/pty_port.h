#pragma once
// One simulated device behind a pseudo-terminal, as the kernel's FTDI driver would show it: the program
// opens the port's node (the pty's slave side) and talks to the device as over its serial port. Bytes
// from the program go to the device on the bus as commands, a pause on the line ending each; the device's
// replies come back through the bus, so its latency, its bridge and faults act here too. The port's
// latency_timer attribute sets the bridge's timer, as ftdi_sio sets the chip's from it: a pseudo-terminal
// takes no low-latency flag, so writing 1 there stands for a port put in low-latency mode. The simulator's
// own end (the master) stays open as long as the device is plugged; closing it hangs the port up.

#include <cstdint>
#include <memory>
#include <string>

#include "core/sim_api.h"
#include "core/sysfs_port_entry.h"

namespace sim {

class PtyPort {
  public:
    // A pause of two characters' time at 9600 baud ends a command.
    static constexpr std::int64_t kCommandGapMs = 2;

    // Opens the device on the bus, makes the pseudo-terminal and describes the port under the roots;
    // nullptr (with a reason) when any of it fails.
    static std::unique_ptr<PtyPort> Attach(DeviceId id, const std::string& tty, const std::string& sysfsRoot,
                                           const std::string& devRoot, std::string* error);
    // The port goes away: its description first, then the pseudo-terminal, which hangs the program's
    // side up, then the bus handle.
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    int Master() const { return master_; }
    const std::string& Tty() const { return entry_.tty; }
    const std::string& PtyPath() const { return entry_.ptyPath; }

    // Moves what is due both ways; false once the device has left the bus.
    bool Pump(std::int64_t nowMs);
    // A device that the bus says fails to open: held by another program (3) takes the port's lock, no
    // access (2) takes the node's permissions away (which does not stop root); 0 gives both back.
    void FollowOpenFailure(d2xx::Status status);

  private:
    PtyPort() = default;
    // Gives the bridge the attribute's latency when it changed; looked at every kLatencyLookMs.
    void FollowLatencyTimer(std::int64_t nowMs);

    d2xx::Handle handle_ = nullptr;
    int master_ = -1;
    int slave_ = -1;  // held so that the line stays up while the program has the port closed
    std::string sysfsRoot_, devRoot_;
    SysfsPortEntry entry_;
    bool described_ = false;
    std::string command_;  // bytes from the program, until the line pauses
    std::int64_t lastByteMs_ = 0;
    std::string toProgram_;  // reply bytes the pseudo-terminal has not taken yet
    bool locked_ = false;
    int savedMode_ = -1;
    std::int64_t latencyLookedAtMs_ = -1000000;
    int latencyMs_ = -1;  // last given to the bridge
};

}  // namespace sim
