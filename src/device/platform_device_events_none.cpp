// Platforms without a device-event source of ours: the device list comparison alone serves.
#include "device/platform_device_events.h"

#if !defined(Q_OS_WIN) && !defined(ORV_HAVE_UDEV)

std::unique_ptr<QObject> StartPlatformDeviceEvents(std::function<void(const std::string&)>) {
    return nullptr;
}

#endif
