// Linux: the ftdi_sio ports as sysfs lays them out. class/tty/<name> is the port's tty; its "device" link
// leads to the usb-serial port, whose "driver" link names the driver; the USB device directory above it
// (the one with idVendor) holds product, serial, idVendor and idProduct.
#include "device/ftdi_serial_ports.h"

#ifdef __linux__

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDriverName = "ftdi_sio";
constexpr const char* kUsbSerialPrefix = "ttyUSB";
constexpr std::size_t kLongestAttribute = 4096;  // a sysfs attribute is at most one page
constexpr int kDeepestWalk = 64;

// Tty names as the kernel makes them; anything else (a name that could leave the device directory
// included) is not a port of ours.
bool PlausibleName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// The attribute's text without its line end; nullopt when it cannot be read.
std::optional<std::string> ReadAttribute(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(kLongestAttribute, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::uint16_t HexId(const std::optional<std::string>& text) {
    std::uint16_t value = 0;
    if (!text || text->empty()) return 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value, 16);
    return ec == std::errc() && ptr == end ? value : 0;
}

// One readlink, resolved by the kernel through the tty's "device" link: the listing runs every second,
// and resolving each of the many ttys' paths component by component costs hundreds of calls.
bool DrivenByFtdiSio(const fs::path& tty) {
    const std::string link = (tty / "device" / "driver").string();
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return false;
    return fs::path(std::string(target, static_cast<std::size_t>(length))).filename() == kDriverName;
}

bool IsUnder(const fs::path& path, const fs::path& root) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// The USB device directory at or above the port's device, looked for only inside the sysfs root.
std::optional<fs::path> UsbDeviceAbove(fs::path device, const fs::path& root) {
    std::error_code ec;
    for (int depth = 0; depth < kDeepestWalk && IsUnder(device, root); ++depth) {
        if (fs::exists(device / "idVendor", ec)) return device;
        if (device == root) break;
        device = device.parent_path();
    }
    return std::nullopt;
}

}  // namespace

std::vector<FtdiSerialPort> ListFtdiSerialPorts(const std::string& sysfsRoot) {
    std::vector<FtdiSerialPort> ports;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(sysfsRoot, ec);
    if (ec || root.empty()) return ports;
    if (!root.has_filename()) root = root.parent_path();  // a trailing separator
    fs::directory_iterator it(root / "class" / "tty", ec);
    if (ec) return ports;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        // The kernel's usb-serial core, ftdi_sio's, names every port it makes ttyUSB<n>: the console and
        // platform ttys, most of the list, are passed over without a look at their links.
        if (!PlausibleName(name) || name.rfind(kUsbSerialPrefix, 0) != 0) continue;
        if (!DrivenByFtdiSio(it->path())) continue;
        std::error_code linkError;
        const fs::path device = fs::canonical(it->path() / "device", linkError);
        if (linkError) continue;
        FtdiSerialPort port;
        port.name = name;
        if (const auto usb = UsbDeviceAbove(device, root)) {
            port.description = ReadAttribute(*usb / "product").value_or(std::string());
            port.serial = ReadAttribute(*usb / "serial").value_or(std::string());
            port.vendorId = HexId(ReadAttribute(*usb / "idVendor"));
            port.productId = HexId(ReadAttribute(*usb / "idProduct"));
        }
        ports.push_back(std::move(port));
    }
    std::sort(ports.begin(), ports.end(),
              [](const FtdiSerialPort& a, const FtdiSerialPort& b) { return PortNameLess(a.name, b.name); });
    return ports;
}

bool FtdiSerialPortsListable() {
    return true;
}

#endif
