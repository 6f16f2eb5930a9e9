/*
 * Keeps the 1-Wire device list within kOwDeviceLimit records. It erases one record at a time,
 * chosen among those the running search did not list, before a new record is appended.
 */
#include "groups/onewire/onewire_device_bound.h"

#include <algorithm>

namespace {

bool ListedBy(const TOWDevice& device, std::span<const OwAddress> listed) {
    return std::any_of(listed.begin(), listed.end(),
                       [&](const OwAddress& address) { return address.address == device.Address; });
}

}  // namespace

void MakeRoomForOwDevice(std::vector<TOWDevice>& devices, std::span<const OwAddress> listed) {
    // The loop stops at kOwDeviceLimit - 1 records, so a full list of 64 drops to 63 and leaves
    // room for the caller's push_back. A list already past the bound is also brought down.
    while (devices.size() >= kOwDeviceLimit) {
        const auto unlisted = [&](bool key) {
            return std::find_if(devices.begin(), devices.end(), [&](const TOWDevice& device) {
                return (device.Family == kOwIButtonFamily) == key && !ListedBy(device, listed);
            });
        };
        auto dropped = unlisted(true);
        if (dropped == devices.end()) dropped = unlisted(false);
        if (dropped == devices.end()) dropped = devices.begin();
        devices.erase(dropped);
    }
}
