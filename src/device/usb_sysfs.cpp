#include "device/usb_sysfs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The first line of a sysfs attribute file, or nothing.
std::optional<std::string> Attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return line;
}

}  // namespace

std::string SysfsRoot() {
    const char* root = std::getenv("ORV_SYSFS_ROOT");
    return root != nullptr && *root != '\0' ? std::string(root) : std::string("/sys");
}

std::optional<std::string> FindUsbDevicePath(const std::string& serial, const std::string& productPrefix) {
    if (serial.empty()) return std::nullopt;
    std::error_code error;
    const fs::path root = fs::weakly_canonical(fs::path(SysfsRoot()), error);
    if (error) return std::nullopt;
    fs::directory_iterator it(root / "bus" / "usb" / "devices", error);
    // Stepped with an error code: a read error in the walk must not throw on the window's thread.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // Interfaces (with a colon in their name) and hubs without a serial number drop out here.
        const auto deviceSerial = Attribute(entry.path() / "serial");
        const auto product = Attribute(entry.path() / "product");
        if (!deviceSerial || !product || *deviceSerial != serial || product->rfind(productPrefix, 0) != 0) {
            continue;
        }
        std::error_code linkError;
        const fs::path real = fs::canonical(entry.path(), linkError);
        if (linkError) continue;
        const std::string path = real.generic_string();
        const std::string rootText = root.generic_string();
        if (path.size() <= rootText.size() || path.compare(0, rootText.size(), rootText) != 0) continue;
        return path.substr(rootText == "/" ? 0 : rootText.size());
    }
    return std::nullopt;
}

bool UsbRemovalTakes(const std::string& removedPath, const std::string& devicePath) {
    if (removedPath.empty() || devicePath.empty()) return false;
    if (removedPath == devicePath) return true;
    return devicePath.size() > removedPath.size() &&
           devicePath.compare(0, removedPath.size(), removedPath) == 0 &&
           devicePath[removedPath.size()] == '/';
}
