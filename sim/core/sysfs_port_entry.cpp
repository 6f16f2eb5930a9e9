/*
 * Builds and tears down a sysfs-like tree and a device directory describing one simulated serial
 * port, under roots the caller supplies. CreateSysfsPortEntry makes the USB device directory and
 * its attributes, then the interface and port directories with relative driver links. It then
 * makes the node in the device root as a symlink to the pseudo-terminal, and the class/tty link
 * last. Any failure undoes the whole entry through RemoveSysfsPortEntry. UsableRoots refuses roots
 * that are / or lie under /sys, /dev or /proc. UsbSerialPort gives the port directory for both
 * creation and the latency_timer path.
 */
#include "core/sysfs_port_entry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace sim {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsbHost = "devices/pci0000:00/0000:00:14.0/usb1";
constexpr const char* kDriver = "ftdi_sio";

// Truncates the file and writes the value with a trailing newline, as sysfs attributes read; false
// when the stream could not be opened or written.
bool WriteAttribute(const fs::path& path, const std::string& value) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << value << '\n';
    return static_cast<bool>(out);
}

// Parent directories are made first, and the target is stored relative to the link's directory, so
// the link still resolves if the whole root is moved.
bool RelativeLink(const fs::path& target, const fs::path& link, std::error_code& ec) {
    fs::create_directories(link.parent_path(), ec);
    if (ec) return false;
    fs::create_directory_symlink(fs::relative(target, link.parent_path(), ec), link, ec);
    return !ec;
}

// Compares whole path components, not characters: /sysfs is not inside /sys, but /sys and /sys/x
// are; the path must already be absolute and normalized for this to hold.
bool Inside(const fs::path& path, const char* system) {
    const fs::path root(system);
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

// Each root is made absolute and normalized before the checks, so relative paths and .. cannot
// slip past them; for example "sim/../../sys" from working directory / becomes /sys and is
// refused, and an empty string is refused outright.
bool UsableRoots(const std::string& sysfsRoot, const std::string& devRoot, std::string* error) {
    for (const std::string& given : {sysfsRoot, devRoot}) {
        std::error_code ec;
        const fs::path root = fs::weakly_canonical(fs::absolute(given, ec), ec);
        if (given.empty() || ec || root == "/" || Inside(root, "/sys") || Inside(root, "/dev") ||
            Inside(root, "/proc")) {
            if (error) *error = "'" + given + "' is no directory of the simulator's own";
            return false;
        }
    }
    return true;
}

// For example <root>/<host>/1-2/1-2:1.0/ttyUSB0 for usbPath 1-2 and tty ttyUSB0.
static fs::path UsbSerialPort(const std::string& sysfsRoot, const SysfsPortEntry& entry) {
    return fs::path(sysfsRoot) / kUsbHost / entry.usbPath / (entry.usbPath + ":1.0") / entry.tty;
}

std::string SysfsLatencyTimerPath(const std::string& sysfsRoot, const SysfsPortEntry& entry) {
    return (UsbSerialPort(sysfsRoot, entry) / "latency_timer").string();
}

bool CreateSysfsPortEntry(const std::string& sysfsRoot, const std::string& devRoot,
                          const SysfsPortEntry& entry, std::string* error) {
    const fs::path root(sysfsRoot);
    const fs::path usb = root / kUsbHost / entry.usbPath;
    const fs::path interface = usb / (entry.usbPath + ":1.0");
    const fs::path port = UsbSerialPort(sysfsRoot, entry);
    const fs::path tty = port / "tty" / entry.tty;
    const fs::path node = fs::path(devRoot) / entry.tty;
    const fs::path usbDriver = root / "bus" / "usb" / "drivers" / kDriver;
    const fs::path serialDriver = root / "bus" / "usb-serial" / "drivers" / kDriver;
    std::error_code ec;
    auto directory = [&ec](const fs::path& path) {
        fs::create_directories(path, ec);
        return !ec;
    };
    // Leftover attributes and links from an earlier run are cleared, because creating a symlink
    // that already exists fails.
    fs::remove_all(usb, ec);  // left by an earlier run
    bool ok = !ec && directory(tty) && directory(usbDriver) && directory(serialDriver) && directory(devRoot);
    ok = ok && WriteAttribute(usb / "idVendor", "0403") && WriteAttribute(usb / "idProduct", "6001") &&
         WriteAttribute(usb / "manufacturer", "FTDI") && WriteAttribute(usb / "product", entry.product) &&
         WriteAttribute(usb / "serial", entry.serial) && WriteAttribute(port / "port_number", "0") &&
         WriteAttribute(port / "latency_timer", "16") && WriteAttribute(tty / "dev", "188:0");
    ok = ok && RelativeLink(usbDriver, interface / "driver", ec) &&
         RelativeLink(serialDriver, port / "driver", ec) && RelativeLink(port, tty / "device", ec);
    // A node that already is a symlink is replaced; a non-link file in its place makes
    // create_symlink fail, and the entry is then undone.
    if (ok && fs::is_symlink(fs::symlink_status(node, ec))) ok = fs::remove(node, ec);
    if (ok) {
        fs::create_symlink(entry.ptyPath, node, ec);
        ok = !ec;
    }
    ok = ok && RelativeLink(tty, root / "class" / "tty" / entry.tty, ec);
    // The message carries the filesystem error when ec holds one, otherwise it blames a failed
    // attribute write; the partial entry is removed either way.
    if (!ok) {
        if (error) {
            *error = "cannot describe " + entry.tty + " under " + sysfsRoot + " and " + devRoot + ": " +
                     (ec ? ec.message() : std::string("cannot write"));
        }
        RemoveSysfsPortEntry(sysfsRoot, devRoot, entry);
    }
    return ok;
}

void RemoveSysfsPortEntry(const std::string& sysfsRoot, const std::string& devRoot,
                          const SysfsPortEntry& entry) {
    std::error_code ec;
    const fs::path link = fs::path(sysfsRoot) / "class" / "tty" / entry.tty;
    if (fs::is_symlink(link, ec)) fs::remove(link, ec);
    const fs::path node = fs::path(devRoot) / entry.tty;
    // The node is removed only while it still points at this entry's pseudo-terminal, so a node
    // that now leads elsewhere is kept.
    if (fs::is_symlink(fs::symlink_status(node, ec)) && fs::read_symlink(node, ec) == entry.ptyPath) {
        fs::remove(node, ec);
    }
    fs::remove_all(fs::path(sysfsRoot) / kUsbHost / entry.usbPath, ec);
}

// Removing the whole host directory first is what leaves the old class links dangling, so the loop
// below can find them; only dangling symlinks named ttyUSB... are removed, and live links or other
// names stay.
void RemoveStaleSysfsPortEntries(const std::string& sysfsRoot, const std::string& devRoot) {
    std::error_code ec;
    fs::remove_all(fs::path(sysfsRoot) / kUsbHost, ec);
    for (const fs::path& directory : {fs::path(sysfsRoot) / "class" / "tty", fs::path(devRoot)}) {
        // The scan of a directory stops at its first iteration error; a missing directory is
        // simply skipped.
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code linkError;
            const bool dangling =
                fs::is_symlink(it->symlink_status(linkError)) && !fs::exists(it->path(), linkError);
            const std::string name = it->path().filename().string();
            if (dangling && name.rfind("ttyUSB", 0) == 0) fs::remove(it->path(), linkError);
        }
    }
}

bool SysfsPortNameTaken(const std::string& sysfsRoot, const std::string& tty) {
    std::error_code ec;
    // symlink_status is used so that a dangling class link still counts as taken.
    return fs::exists(fs::symlink_status(fs::path(sysfsRoot) / "class" / "tty" / tty, ec));
}

}  // namespace sim
