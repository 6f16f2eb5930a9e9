/*
 * Resolves the sysfs and device-node roots from environment variables, falling back to /sys and
 * /dev when a variable is unset or empty.
 */
#include "device/kernel_serial_roots.h"

#include <cstdlib>

namespace {

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(fallback);
}

}  // namespace

std::string KernelSysfsRoot() {
    return FromEnvironment("ORV_SYSFS_ROOT", "/sys");
}

std::string KernelDeviceRoot() {
    return FromEnvironment("ORV_DEV_ROOT", "/dev");
}
