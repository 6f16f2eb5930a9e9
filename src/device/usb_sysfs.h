#pragma once
// Where a USB device sits in the kernel's device tree, read from sysfs (Linux; elsewhere nothing is found).
// The root is "/sys", or the directory that ORV_SYSFS_ROOT names (tests, and a system that mounts it
// elsewhere).

#include <optional>
#include <string>

// The sysfs root in use.
std::string SysfsRoot();

// The device path ("/devices/...", as udev reports it) of the USB device whose serial number is serial and
// whose product text begins with productPrefix; nothing when none is found or sysfs cannot be read.
std::optional<std::string> FindUsbDevicePath(const std::string& serial, const std::string& productPrefix);

// True when removing the device at removedPath takes the device at devicePath with it: the same device,
// or a hub or controller above it.
bool UsbRemovalTakes(const std::string& removedPath, const std::string& devicePath);
