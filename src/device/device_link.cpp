#include "device/device_link.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "device/firmware_reply.h"
#include "device/usb_sysfs.h"

namespace {

constexpr std::uint32_t kHardwareVersionFromFirmware = 309;
constexpr std::uint8_t kAssumedHardwareVersion = 3;
constexpr std::uint32_t kIdentReadSize = 100;
constexpr std::uint32_t kMinFirmwareReply = 9;

}  // namespace

DeviceLink::DeviceLink(const D2xxApi* api, Clock& clock)
    : driver_(api), port_(driver_, clock, [this] { return Target(); }) {
    port_.SetHandleGoneNotice([this] {
        checkPending_ = true;  // the watcher's next comparison at the latest
        if (handleGoneNotice_) handleGoneNotice_();
    });
}

bool DeviceLink::Usable() const {
    return driver_.Usable();
}

std::optional<std::int32_t> DeviceLink::Target() const {
    std::lock_guard guard(stateMutex_);
    if (!Connected || DeviceIndex < 0) return std::nullopt;
    return DeviceIndex;
}

// --- The driver's list -------------------------------------------------------------------------------------

std::optional<std::string> DeviceLink::ListedTextAt(std::int32_t index, d2xx::Dword field) const {
    char buffer[d2xx::kDescriptionBufferSize] = {};
    const auto arg = reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(index)));
    if (driver_.ListDevices(arg, buffer, d2xx::kListByIndex | field) != d2xx::kOk) return std::nullopt;
    buffer[sizeof buffer - 1] = '\0';  // the driver's text, cut to its buffer in any case
    return std::string(buffer);
}

std::optional<std::string> DeviceLink::DescriptionAt(std::int32_t index) const {
    return ListedTextAt(index, d2xx::kOpenByDescription);
}

bool DeviceLink::PrefixMatches(const std::string& description) const {
    const QByteArray prefix = DescriptionPrefix.toUtf8();
    const auto length = static_cast<std::size_t>(prefix.size());
    return description.size() >= length && std::memcmp(description.data(), prefix.constData(), length) == 0;
}

std::optional<std::vector<std::string>> DeviceLink::ListDevices() const {
    if (!Usable()) return std::nullopt;
    d2xx::Dword count = 0;
    if (driver_.ListDevices(&count, nullptr, d2xx::kListNumberOnly) != d2xx::kOk) return std::nullopt;
    std::vector<std::string> list;
    const d2xx::Dword walked = std::min(count, kMaxListedDevices);
    for (d2xx::Dword i = 0; i < walked; ++i)
        list.push_back(DescriptionAt(static_cast<std::int32_t>(i)).value_or(""));
    return list;
}

bool DeviceLink::TryListDevices(std::optional<std::vector<std::string>>& list) const {
    const auto hold = driver_.TryHold();
    if (!hold.owns_lock()) return false;
    list = ListDevices();
    return true;
}

bool DeviceLink::TrackerListedAt(std::int32_t index) const {
    d2xx::Dword count = 0;
    if (index < 0 || driver_.ListDevices(&count, nullptr, d2xx::kListNumberOnly) != d2xx::kOk) return false;
    if (static_cast<d2xx::Dword>(index) >= std::min(count, kMaxListedDevices)) return false;
    const auto description = DescriptionAt(index);
    return description && PrefixMatches(*description);
}

// --- Finding and identifying -------------------------------------------------------------------------------

bool DeviceLink::FindDevice(DeviceView& view) {
    findProblem_ = Problem::None;
    if (!Usable()) return false;
    d2xx::Dword count = 0;
    listStatus_ = driver_.ListDevices(&count, nullptr, d2xx::kListNumberOnly);
    if (listStatus_ != d2xx::kOk) {
        findProblem_ = Problem::ListFailed;
        return false;
    }

    std::int32_t found = -1;
    const d2xx::Dword walked = std::min(count, kMaxListedDevices);
    for (d2xx::Dword i = 0; i < walked && found < 0; ++i) {
        const auto description = DescriptionAt(static_cast<std::int32_t>(i));
        if (description && PrefixMatches(*description)) found = static_cast<std::int32_t>(i);
    }
    {
        std::lock_guard guard(stateMutex_);
        DeviceIndex = found;
    }
    if (found < 0) {
        findProblem_ = DiagnoseUnnamedDevices();
        return false;
    }

    d2xx::Status openStatus = d2xx::kOk;
    if (!port_.OpenAt(found, &openStatus)) {
        findProblem_ = ProblemFromStatus(openStatus, true);
        return false;
    }
    const std::optional<std::string> serial = port_.SerialNumber();
    CloseDevice();
    if (!serial) return false;
    view.ShowSerialNumber(QString::fromLatin1(serial->c_str()));
    trackerUsbPath_ = FindUsbDevicePath(*serial, DescriptionPrefix.toStdString()).value_or("");
    usbRemoved_ = false;
    return true;
}

bool DeviceLink::IdentifyDevice(DeviceView& view) {
    if (!OpenDevice()) return false;

    char reply[kIdentReadSize + 1] = {};
    port_.SendCommand("FL_READ_VERSION$");
    const std::uint32_t got = port_.ReadRaw(reply, kIdentReadSize);
    if (got < kMinFirmwareReply) {
        CloseDevice();
        return false;
    }
    reply[std::min(got, kIdentReadSize)] = '\0';
    const auto numbers = ParseFirmwareReply(reply);
    if (!numbers) {
        CloseDevice();
        return false;
    }
    FirmwareVersion = FirmwareVersionNumber(*numbers);
    view.ShowFirmwareVersion(QString::asprintf("%d.%02d", numbers->major, numbers->minor));

    if (FirmwareVersion < kHardwareVersionFromFirmware) {
        HardwareVersion = kAssumedHardwareVersion;
    } else {
        std::uint8_t hardware[kIdentReadSize] = {};
        port_.SendCommand("GET_HVERSION");
        if (port_.ReadRaw(hardware, kIdentReadSize) >= 1) {
            HardwareVersion = hardware[0];
            view.ShowHardwareVersion(QString::number(hardware[0]));
        }
    }
    CloseDevice();
    return true;
}
