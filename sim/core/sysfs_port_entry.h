#pragma once
// A simulated device's serial port described the way the kernel describes one that its FTDI driver made:
// class/tty/<name> in a sysfs tree, its "device" link to the usb-serial port with a "driver" link to
// ftdi_sio, the USB device directory above with product, serial, idVendor and idProduct; and the port's
// node, a link to the pseudo-terminal, in a device directory. The trees are the simulator's own
// directories, never the system's /sys and /dev.

#include <string>

namespace sim {

struct SysfsPortEntry {
    std::string tty;      // e.g. ttyUSB0
    std::string usbPath;  // the USB device's name, e.g. 1-2
    std::string product;
    std::string serial;
    std::string ptyPath;  // what the node links to
};

// The root the entries live under must not be a system directory; false (with a reason) when it is.
bool UsableRoots(const std::string& sysfsRoot, const std::string& devRoot, std::string* error);

// Node first and the class link last, so that a listing never sees a port without its node.
bool CreateSysfsPortEntry(const std::string& sysfsRoot, const std::string& devRoot,
                          const SysfsPortEntry& entry, std::string* error);
// The other way round: the class link first.
void RemoveSysfsPortEntry(const std::string& sysfsRoot, const std::string& devRoot,
                          const SysfsPortEntry& entry);

// Takes away what a simulator on these roots left when it ended without cleaning up: its USB devices,
// and the class links and nodes that then lead nowhere. One simulator per pair of roots.
void RemoveStaleSysfsPortEntries(const std::string& sysfsRoot, const std::string& devRoot);

// The usb-serial port's latency_timer attribute: the bridge's latency timer in ms, as ftdi_sio shows it
// (16 at first; 1 in the driver's low-latency mode).
std::string SysfsLatencyTimerPath(const std::string& sysfsRoot, const SysfsPortEntry& entry);

// Whether the tree already has a port of this name.
bool SysfsPortNameTaken(const std::string& sysfsRoot, const std::string& tty);

}  // namespace sim
