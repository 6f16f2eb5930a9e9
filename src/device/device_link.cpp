/*
 * Links the program to the tracker through two driver bindings, one for FTDI's library and one for
 * the kernel's, and a port that talks through whichever binding is chosen. FindDevice tries the
 * usable bindings in order. It opens the first device whose description matches and records its
 * serial and the binding, then closes the device again. That serial is what OpenedIsTracker, the
 * port's opened check, compares against afterwards. IdentifyDevice opens the device, reads the
 * firmware version and, for newer firmware, the hardware version, then closes it. stateMutex_
 * guards the index and serial that the port's target callback reads.
 */
#include "device/device_link.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "device/firmware_reply.h"
#include "device/usb_sysfs.h"

namespace {

// Firmware numbers below this are given kAssumedHardwareVersion without asking the device.
constexpr std::uint32_t kHardwareVersionFromFirmware = 309;
constexpr std::uint8_t kAssumedHardwareVersion = 3;
// The size of the reply buffers in IdentifyDevice. The firmware buffer has one more byte for the
// terminator.
constexpr std::uint32_t kIdentReadSize = 100;
// A firmware reply shorter than this is rejected before it is parsed.
constexpr std::uint32_t kMinFirmwareReply = 9;

}  // namespace

DeviceLink::DeviceLink(const D2xxApi* api, Clock& clock) : DeviceLink(api, nullptr, clock) {}

// port_ starts on the FTDI binding's driver, and FindDevice may move it to another binding with
// UseDriver.
DeviceLink::DeviceLink(const D2xxApi* ftdi, const D2xxApi* kernel, Clock& clock)
    : ftdi_(BindingKind::Ftdi, ftdi),
      kernel_(BindingKind::Kernel, kernel),
      port_(ftdi_.Driver(), clock, [this] { return Target(); }) {
    // Besides passing the event on, this makes the watcher compare the device list again.
    port_.SetHandleGoneNotice([this] {
        checkPending_ = true;  // the watcher's next comparison at the latest
        if (handleGoneNotice_) handleGoneNotice_();
    });
    port_.SetOpenedCheck([this](const std::string& serial, const std::string& description) {
        return OpenedIsTracker(serial, description);
    });
}

// Another FTDI adapter plugged in ahead of the tracker takes its index: opened by that index, it is not the
// tracker, and nothing may be sent to it.
bool DeviceLink::OpenedIsTracker(const std::string& serial, const std::string& description) {
    {
        // The lock is released before the flags are set and the notice runs.
        std::lock_guard guard(stateMutex_);
        // Before any successful search there is no serial to compare with, so any device opened is
        // accepted.
        if (!trackerSerial_) return true;  // nothing found by a search to compare with
        if (*trackerSerial_ == serial && PrefixMatches(description)) return true;
    }
    otherDeviceOpened_ = true;
    checkPending_ = true;  // the watcher's next comparison at the latest
    if (handleGoneNotice_) handleGoneNotice_();
    return false;
}

bool DeviceLink::Usable() const {
    return ftdi_.Usable() || kernel_.Usable();
}

// Nothing while disconnected or while FindDevice has reset the index to -1.
std::optional<std::int32_t> DeviceLink::Target() const {
    std::lock_guard guard(stateMutex_);
    if (!Connected || DeviceIndex < 0) return std::nullopt;
    return DeviceIndex;
}

std::optional<BindingKind> DeviceLink::BindingInUse() const {
    if (inUse_ == nullptr) return std::nullopt;
    return inUse_->Kind();
}

// --- The drivers' lists ------------------------------------------------------------------------------------

bool DeviceLink::PrefixMatches(const std::string& description) const {
    // Compares bytes against the UTF-8 form of the prefix. An empty prefix matches any
    // description.
    const QByteArray prefix = DescriptionPrefix.toUtf8();
    const auto length = static_cast<std::size_t>(prefix.size());
    return description.size() >= length && std::memcmp(description.data(), prefix.constData(), length) == 0;
}

// The binding of the last successful search wins. Otherwise the first usable binding in Bindings
// order is used.
const DriverBinding* DeviceLink::ListedBinding() const {
    if (inUse_ != nullptr) return inUse_;
    for (const DriverBinding* binding : Bindings()) {
        if (binding->Usable()) return binding;
    }
    return nullptr;
}

std::optional<std::vector<std::string>> DeviceLink::ListDevices() const {
    const DriverBinding* binding = ListedBinding();
    return binding ? binding->List() : std::nullopt;
}

// With no usable binding there is nothing to wait for: the list is reset and true is returned.
bool DeviceLink::TryListDevices(std::optional<std::vector<std::string>>& list) const {
    const DriverBinding* binding = ListedBinding();
    if (binding == nullptr) {
        list.reset();
        return true;
    }
    return binding->TryList(list);
}

DeviceLink::DeviceLists DeviceLink::ListAllDevices() const {
    DeviceLists lists;
    for (const DriverBinding* binding : Bindings()) {
        if (binding->Usable()) lists.push_back(binding->List());
    }
    return lists;
}

// lists is replaced only when every usable binding answered. A false return leaves it as it was.
bool DeviceLink::TryListAllDevices(DeviceLists& lists) const {
    DeviceLists read;
    for (const DriverBinding* binding : Bindings()) {
        if (!binding->Usable()) continue;
        std::optional<std::vector<std::string>> list;
        if (!binding->TryList(list)) return false;
        read.push_back(std::move(list));
    }
    lists = std::move(read);
    return true;
}

// --- Finding and identifying -------------------------------------------------------------------------------

// One binding serves each search: the first that lists the tracker by its description and opens it. FTDI's
// library lists a tracker that the kernel's serial driver holds without its description, so the kernel
// binding then finds it by name.
bool DeviceLink::FindDevice(DeviceView& view) {
    // Reset before the search, so a failed search leaves no stale binding, index or serial behind.
    findProblem_ = {};
    inUse_ = nullptr;
    {
        std::lock_guard guard(stateMutex_);
        DeviceIndex = -1;
        trackerSerial_.reset();
    }
    const auto matches = [this](const std::string& d) { return PrefixMatches(d); };
    for (DriverBinding* binding : Bindings()) {
        if (!binding->Usable()) continue;
        const DriverBinding::Match match = binding->FindFirst(matches);
        // A listing failure is recorded and the next binding is tried.
        if (match.listStatus != d2xx::kOk) {
            NoteProblem({DeviceProblem::ListFailed, binding->Kind(), match.listStatus});
            continue;
        }
        if (match.index < 0) continue;
        {
            std::lock_guard guard(stateMutex_);
            DeviceIndex = match.index;
        }
        port_.UseDriver(binding->Driver());
        d2xx::Status openStatus = d2xx::kOk;
        if (!port_.OpenAt(match.index, &openStatus)) {
            NoteProblem({DriverBinding::ProblemFromOpenStatus(openStatus, true), binding->Kind()});
            continue;
        }
        const std::optional<std::string> serial = port_.SerialNumber();
        // The device is opened here only to read its serial. Without a serial the search ends at
        // once: no other binding is tried and inUse_ stays null.
        CloseDevice();
        if (!serial) return false;
        {
            std::lock_guard guard(stateMutex_);
            trackerSerial_ = *serial;
        }
        inUse_ = binding;
        view.ShowSerialNumber(QString::fromLatin1(serial->c_str()));
        // An empty path is stored when no matching USB device is found.
        trackerUsbPath_ = FindUsbDevicePath(*serial, DescriptionPrefix.toStdString()).value_or("");
        usbRemoved_ = false;
        return true;
    }
    // Devices listed without a description may be the tracker kept from us. Looked into only when nothing
    // weightier is known: it opens other people's devices.
    if (findProblem_.problem < DeviceProblem::UnnamedBusy) {
        for (DriverBinding* binding : Bindings()) {
            if (binding->Usable()) NoteProblem({binding->DiagnoseUnnamedDevices(), binding->Kind()});
        }
    }
    return false;
}

// Keeps the greatest problem. On a tie, the one recorded first stays.
void DeviceLink::NoteProblem(const FoundProblem& problem) {
    if (problem.problem > findProblem_.problem) findProblem_ = problem;
}

bool DeviceLink::IdentifyDevice(DeviceView& view) {
    if (!OpenDevice()) return false;

    // One byte more than is read, so the reply is always terminated. It starts zeroed.
    char reply[kIdentReadSize + 1] = {};
    port_.SendCommand("FL_READ_VERSION$");
    const std::uint32_t got = port_.ReadRaw(reply, kIdentReadSize);
    if (got < kMinFirmwareReply) {
        CloseDevice();
        return false;
    }
    // The min is only a guard: ReadRaw returns 0 when the driver reports more than the bytes
    // requested, so got is at most kIdentReadSize.
    reply[std::min(got, kIdentReadSize)] = '\0';
    const auto numbers = ParseFirmwareReply(reply);
    if (!numbers) {
        CloseDevice();
        return false;
    }
    FirmwareVersion = FirmwareVersionNumber(*numbers);
    // The minor number is padded to two digits: major 3 and minor 9 show as "3.09".
    view.ShowFirmwareVersion(QString::asprintf("%d.%02d", numbers->major, numbers->minor));

    if (FirmwareVersion < kHardwareVersionFromFirmware) {
        HardwareVersion = kAssumedHardwareVersion;
    } else {
        std::uint8_t hardware[kIdentReadSize] = {};
        port_.SendCommand("GET_HVERSION");
        // The first reply byte is taken as the hardware version. When nothing comes back,
        // HardwareVersion keeps its previous value.
        if (port_.ReadRaw(hardware, kIdentReadSize) >= 1) {
            HardwareVersion = hardware[0];
            view.ShowHardwareVersion(QString::number(hardware[0]));
        }
    }
    CloseDevice();
    return true;
}
