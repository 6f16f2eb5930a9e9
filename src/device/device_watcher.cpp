#include "device/device_watcher.h"

#include "device/device_link.h"
#include "device/platform_device_events.h"

namespace {

// A plug sends several events within a few milliseconds; the device is usable shortly after the last.
constexpr int kBurstMs = 200;

}  // namespace

DeviceWatcher::DeviceWatcher(DeviceLink& link, QObject* parent, int comparePeriodMs)
    : QObject(parent), link_(link) {
    lastLists_ = link_.ListAllDevices();
    compareTimer_.setInterval(comparePeriodMs);
    connect(&compareTimer_, &QTimer::timeout, this, &DeviceWatcher::CompareList);
    compareTimer_.start();

    burstTimer_.setSingleShot(true);
    burstTimer_.setInterval(kBurstMs);
    connect(&burstTimer_, &QTimer::timeout, this, &DeviceWatcher::deviceChanged);
    platform_ = StartPlatformDeviceEvents([this](const std::string& removed) { NoteSystemEvent(removed); });
}

DeviceWatcher::~DeviceWatcher() = default;

void DeviceWatcher::CompareList() {
    DeviceLink::DeviceLists lists;
    if (!link_.TryListAllDevices(lists)) return;  // the poll thread is inside a driver: compare next time
    const bool changed = lists != lastLists_;
    lastLists_ = std::move(lists);
    // A check that could not search is repeated until it can.
    if (changed || link_.CheckPending()) emit deviceChanged();
}

void DeviceWatcher::NoteSystemEvent(const std::string& removedUsbDevice) {
    if (!removedUsbDevice.empty()) link_.NoteUsbDeviceRemoved(removedUsbDevice);
    burstTimer_.start();
}
