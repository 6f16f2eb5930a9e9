/*
 * Reads one binding's device list through its D2XX table and, when no tracker is named there,
 * opens unnamed devices to learn why. Count caps the driver's count and reports its status.
 * ListedTextAt fetches one index's description or serial number, and List, FindFirst and ListedAt
 * each walk the count with it. DiagnoseUnnamedDevices remembers the list it last saw, its result
 * and the devices that opened, so an unchanged list opens nothing again.
 */
#include "device/driver_binding.h"

#include <algorithm>
#include <cstdint>

// An unloaded table reports kOtherError, so callers see a failed count, not zero devices. Example:
// a driver claiming 100000 devices yields 512.
std::optional<d2xx::Dword> DriverBinding::Count(d2xx::Status* status) const {
    d2xx::Dword count = 0;
    const d2xx::Status listed =
        Usable() ? driver_.ListDevices(&count, nullptr, d2xx::kListNumberOnly) : d2xx::kOtherError;
    if (status) *status = listed;
    if (listed != d2xx::kOk) return std::nullopt;
    return std::min(count, kMaxListedDevices);
}

std::optional<std::string> DriverBinding::ListedTextAt(std::int32_t index, d2xx::Dword field) const {
    char buffer[d2xx::kDescriptionBufferSize] = {};
    // By index, the listing call takes the index itself in the pointer argument; going through
    // uint32 first keeps a negative index from being sign-extended.
    const auto arg = reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(index)));
    if (driver_.ListDevices(arg, buffer, d2xx::kListByIndex | field) != d2xx::kOk) return std::nullopt;
    // Terminates the buffer even when the driver filled it whole, so the string never reads past
    // it.
    buffer[sizeof buffer - 1] = '\0';  // the driver's text, cut to its buffer in any case
    return std::string(buffer);
}

std::optional<std::vector<std::string>> DriverBinding::List() const {
    const std::optional<d2xx::Dword> count = Count();
    if (!count) return std::nullopt;
    std::vector<std::string> list;
    for (d2xx::Dword i = 0; i < *count; ++i)
        list.push_back(ListedTextAt(static_cast<std::int32_t>(i), d2xx::kOpenByDescription).value_or(""));
    return list;
}

bool DriverBinding::TryList(std::optional<std::vector<std::string>>& list) const {
    // The hold releases the driver's lock when the function returns.
    const auto hold = driver_.TryHold();
    if (!hold.owns_lock()) return false;
    list = List();
    return true;
}

DriverBinding::Match DriverBinding::FindFirst(const DescriptionTest& test) const {
    Match match;
    const std::optional<d2xx::Dword> count = Count(&match.listStatus);
    // On a failed count the loop never runs: the index stays -1 and listStatus carries the
    // failure.
    for (d2xx::Dword i = 0; count && i < *count && match.index < 0; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const auto description = ListedTextAt(index, d2xx::kOpenByDescription);
        if (description && test(*description)) match.index = index;
    }
    return match;
}

bool DriverBinding::ListedAt(std::int32_t index, const DescriptionTest& test) const {
    const std::optional<d2xx::Dword> count = Count();
    // The count is read afresh, so a negative index or one past the current list is false without
    // asking the driver.
    if (index < 0 || !count || static_cast<d2xx::Dword>(index) >= *count) return false;
    const auto description = ListedTextAt(index, d2xx::kOpenByDescription);
    return description && test(*description);
}

DeviceProblem DriverBinding::ProblemFromOpenStatus(d2xx::Status status, bool tracker) {
    // Only these two statuses map to a problem; any other status gives None.
    if (status == d2xx::kDeviceNotOpened)
        return tracker ? DeviceProblem::TrackerBusy : DeviceProblem::UnnamedBusy;
    if (status == d2xx::kDeviceNotFound) {
        return tracker ? DeviceProblem::TrackerNoAccess : DeviceProblem::UnnamedNoAccess;
    }
    return DeviceProblem::None;
}

// Trying to open an unnamed device tells whether it is held or closed to us. A device that opens is closed
// at once without a reset: it is somebody else's. Opening other people's devices is kept to a minimum:
// while the list stays as it was, the last result stands, and a device that opened fine is not tried again.
DeviceProblem DriverBinding::DiagnoseUnnamedDevices() {
    if (kind_ != BindingKind::Ftdi) return DeviceProblem::None;
    const std::optional<d2xx::Dword> count = Count();
    if (!count) return DeviceProblem::None;
    std::vector<ListedDevice> list;
    for (d2xx::Dword i = 0; i < *count; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        list.push_back({ListedTextAt(index, d2xx::kOpenByDescription).value_or(""),
                        ListedTextAt(index, d2xx::kOpenBySerialNumber).value_or("")});
    }
    // Same descriptions and serial numbers as last time: the last result stands and nothing is
    // opened.
    if (diagnosedList_ == list) return diagnosedProblem_;

    DeviceProblem problem = DeviceProblem::None;
    std::vector<std::string> openedFine;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].description.empty()) continue;
        // The description is always empty here, so a device without a serial number at place 3 is
        // keyed "place:3:".
        const std::string identity = !list[i].serial.empty()
                                         ? "serial:" + list[i].serial
                                         : "place:" + std::to_string(i) + ":" + list[i].description;
        const bool wasFine = std::find(openedFine_.begin(), openedFine_.end(), identity) != openedFine_.end();
        if (wasFine) {
            openedFine.push_back(identity);
            continue;
        }
        // Once a cause is found, later unnamed devices are not opened, but devices that opened
        // fine before are still carried over.
        if (problem != DeviceProblem::None) continue;  // the cause is known: open nothing more
        d2xx::Handle handle = nullptr;
        const d2xx::Status status = driver_.Open(static_cast<int>(i), &handle);
        if (status == d2xx::kOk) {
            if (handle != nullptr) driver_.Close(handle);
            openedFine.push_back(identity);
            continue;
        }
        // Any other failing status gives None, and the next unnamed device is tried.
        problem = ProblemFromOpenStatus(status, false);
    }
    diagnosedList_ = std::move(list);
    diagnosedProblem_ = problem;
    // Only devices still listed are kept, so a device that was unplugged and comes back is opened
    // again.
    openedFine_ = std::move(openedFine);
    return problem;
}
