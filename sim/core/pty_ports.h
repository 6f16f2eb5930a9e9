#pragma once
// The pseudo-terminal mode: every device plugged into the process-wide bus is served on a serial port of
// its own, described under a sysfs root and linked under a device directory as the kernel's FTDI driver
// would show it (ttyUSB0, ttyUSB1, ... the lowest free name at each plug). Unplugging a device, or its
// removal by a fault, takes its port away; plugging it back makes a new pseudo-terminal. One thread
// serves all ports.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/pty_port.h"
#include "core/sim_api.h"

namespace sim {

struct ServedPort {
    DeviceId device;
    std::string tty;      // e.g. ttyUSB0
    std::string ptyPath;  // e.g. /dev/pts/3
};

class PtyPorts {
  public:
    PtyPorts(std::string sysfsRoot, std::string devRoot);
    ~PtyPorts() { Stop(); }
    PtyPorts(const PtyPorts&) = delete;
    PtyPorts& operator=(const PtyPorts&) = delete;

    // Refuses the system's own /sys and /dev; clears what an earlier simulator on these roots left.
    bool Start(std::string* error);
    // Every port goes away, as if its device were pulled out.
    void Stop();
    std::vector<ServedPort> Ports();

  private:
    void Serve();
    void FollowBus();
    std::string FreeName() const;

    const std::string sysfsRoot_, devRoot_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    int wake_[2] = {-1, -1};
    std::mutex mutex_;  // guards ports_ against Ports() from other threads
    std::map<DeviceId, std::unique_ptr<PtyPort>> ports_;
};

}  // namespace sim
