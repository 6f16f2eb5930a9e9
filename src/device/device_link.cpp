#include "device/device_link.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "device/firmware_reply.h"
#include "device/usb_sysfs.h"

namespace {

// More entries than any USB tree holds: a count beyond it is the driver's error, not a list to walk.
constexpr d2xx::Dword kMaxListedDevices = 512;
constexpr std::uint32_t kHardwareVersionFromFirmware = 309;
constexpr std::uint8_t kAssumedHardwareVersion = 3;
constexpr std::uint32_t kIdentReadSize = 100;
constexpr std::uint32_t kMinFirmwareReply = 9;

const QString kFirmwareReadErrorText = QStringLiteral("Ошибка чтения версии прошивки");

}  // namespace

const QString DeviceLink::kTrackerBusyText =
    QStringLiteral("Трекер занят драйвером ftdi_sio или другой программой: освободите его (см. README)");
const QString DeviceLink::kTrackerNoAccessText =
    QStringLiteral("Нет прав доступа к трекеру: установите правило udev (см. README)");
const QString DeviceLink::kUnnamedBusyText = QStringLiteral(
    "Устройство FTDI занято драйвером ftdi_sio или другой программой: если это трекер, освободите его (см. "
    "README)");
const QString DeviceLink::kUnnamedNoAccessText = QStringLiteral(
    "Нет прав доступа к устройству FTDI: если это трекер, установите правило udev (см. README)");

QString DeviceLink::DriverListFailedText(d2xx::Status status) {
    return QStringLiteral(
               "Драйвер FTDI не смог прочитать список USB-устройств (ошибка %1): проверьте доступ к USB "
               "(см. README)")
        .arg(status);
}

DeviceLink::DeviceLink(const D2xxApi* api) : driver_(api) {}

void DeviceLink::SetAbortFlag(const std::atomic<bool>* abort) {
    abort_ = abort;
}

bool DeviceLink::Usable() const {
    return driver_.Usable();
}

bool DeviceLink::Aborting() const {
    return abort_ != nullptr && abort_->load(std::memory_order_relaxed);
}

bool DeviceLink::Aborted() const {
    return waitsAbortable_.load(std::memory_order_relaxed) && Aborting();
}

// --- The driver's list -------------------------------------------------------------------------------------

std::optional<std::string> DeviceLink::DescriptionAt(std::int32_t index) const {
    char buffer[d2xx::kDescriptionBufferSize] = {};
    const auto arg = reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(index)));
    if (driver_.ListDevices(arg, buffer, d2xx::kListByIndex | d2xx::kOpenByDescription) != d2xx::kOk) {
        return std::nullopt;
    }
    buffer[sizeof buffer - 1] = '\0';  // the driver's text, cut to its buffer in any case
    return std::string(buffer);
}

std::optional<std::string> DeviceLink::SerialAt(std::int32_t index) const {
    char buffer[d2xx::kDescriptionBufferSize] = {};
    const auto arg = reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(index)));
    if (driver_.ListDevices(arg, buffer, d2xx::kListByIndex | d2xx::kOpenBySerialNumber) != d2xx::kOk) {
        return std::nullopt;
    }
    buffer[sizeof buffer - 1] = '\0';
    return std::string(buffer);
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

// --- Opening and closing -----------------------------------------------------------------------------------

bool DeviceLink::OpenAt(std::int32_t index, d2xx::Status* openStatus) {
    d2xx::Handle handle = nullptr;
    const d2xx::Status status = driver_.Open(index, &handle);
    if (openStatus) *openStatus = status;
    if (status != d2xx::kOk || handle == nullptr) {
        DeviceHandle = nullptr;
        return false;
    }
    DeviceHandle = handle;
    handleGone_ = false;
    // Every later plain read relies on the bounded read, so the time-outs go with every opening.
    if (driver_.SetTimeouts(handle, kReadTimeoutMs, kWriteTimeoutMs) != d2xx::kOk) {
        CloseDevice();
        return false;
    }
    return true;
}

bool DeviceLink::OpenDevice() {
    bool connected = false;
    std::int32_t index = -1;
    {
        std::lock_guard guard(stateMutex_);
        connected = Connected;
        index = DeviceIndex;
    }
    if (!connected || index < 0 || !Usable()) return false;
    return OpenAt(index, nullptr);
}

void DeviceLink::CloseDevice() {
    if (DeviceHandle != nullptr && Usable()) {
        driver_.ResetDevice(DeviceHandle);
        driver_.Close(DeviceHandle);
    }
    DeviceHandle = nullptr;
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
    if (!OpenAt(found, &openStatus)) {
        findProblem_ = ProblemFromStatus(openStatus, true);
        return false;
    }
    d2xx::Dword type = 0;
    d2xx::Dword id = 0;
    char serial[d2xx::kSerialBufferSize] = {};
    char description[d2xx::kDescriptionBufferSize] = {};
    if (driver_.GetDeviceInfo(DeviceHandle, &type, &id, serial, description) != d2xx::kOk) {
        CloseDevice();
        return false;
    }
    serial[sizeof serial - 1] = '\0';
    view.ShowSerialNumber(QString::fromLatin1(serial));
    CloseDevice();
    trackerUsbPath_ = FindUsbDevicePath(serial, DescriptionPrefix.toStdString()).value_or("");
    usbRemoved_ = false;
    return true;
}

bool DeviceLink::IdentifyDevice(DeviceView& view) {
    if (!OpenDevice()) return false;

    char reply[kIdentReadSize + 1] = {};
    SendCommand("FL_READ_VERSION$");
    const std::uint32_t got = ReadRaw(reply, kIdentReadSize);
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
        SendCommand("GET_HVERSION");
        if (ReadRaw(hardware, kIdentReadSize) >= 1) {
            HardwareVersion = hardware[0];
            view.ShowHardwareVersion(QString::number(hardware[0]));
        }
    }
    CloseDevice();
    return true;
}

// --- Telling why a listed device cannot be used ------------------------------------------------------------

DeviceLink::Problem DeviceLink::ProblemFromStatus(d2xx::Status status, bool tracker) const {
    if (status == d2xx::kDeviceNotOpened) return tracker ? Problem::TrackerBusy : Problem::UnnamedBusy;
    if (status == d2xx::kDeviceNotFound) return tracker ? Problem::TrackerNoAccess : Problem::UnnamedNoAccess;
    return Problem::None;
}

// No description matched. A device that the kernel's serial driver holds, or that we may not open, is listed
// without a description; trying to open such a device tells which. A device that opens is closed at once
// without a reset: it is somebody else's. Opening other people's devices is kept to a minimum: while the
// list stays as it was, the last result stands, and a device that opened fine is not tried again.
DeviceLink::Problem DeviceLink::DiagnoseUnnamedDevices() {
    d2xx::Dword count = 0;
    if (driver_.ListDevices(&count, nullptr, d2xx::kListNumberOnly) != d2xx::kOk) return Problem::None;
    std::vector<ListedDevice> list;
    const d2xx::Dword walked = std::min(count, kMaxListedDevices);
    for (d2xx::Dword i = 0; i < walked; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        list.push_back({DescriptionAt(index).value_or(""), SerialAt(index).value_or("")});
    }
    if (diagnosedList_ == list) return diagnosedProblem_;

    Problem problem = Problem::None;
    std::vector<std::string> openedFine;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].description.empty()) continue;
        const std::string identity = !list[i].serial.empty()
                                         ? "serial:" + list[i].serial
                                         : "place:" + std::to_string(i) + ":" + list[i].description;
        const bool wasFine = std::find(openedFine_.begin(), openedFine_.end(), identity) != openedFine_.end();
        if (wasFine) {
            openedFine.push_back(identity);
            continue;
        }
        if (problem != Problem::None) continue;  // the cause is known: open nothing more
        d2xx::Handle handle = nullptr;
        const d2xx::Status status = driver_.Open(static_cast<int>(i), &handle);
        if (status == d2xx::kOk) {
            if (handle != nullptr) driver_.Close(handle);
            openedFine.push_back(identity);
            continue;
        }
        problem = ProblemFromStatus(status, false);
    }
    diagnosedList_ = std::move(list);
    diagnosedProblem_ = problem;
    openedFine_ = std::move(openedFine);
    return problem;
}

QString DeviceLink::ProblemText(Problem problem) const {
    switch (problem) {
        case Problem::TrackerBusy:
            return kTrackerBusyText;
        case Problem::TrackerNoAccess:
            return kTrackerNoAccessText;
        case Problem::UnnamedBusy:
            return kUnnamedBusyText;
        case Problem::UnnamedNoAccess:
            return kUnnamedNoAccessText;
        case Problem::ListFailed:
            return DriverListFailedText(listStatus_);
        case Problem::None:
            break;
    }
    return QString();
}

// --- Supervision -------------------------------------------------------------------------------------------

void DeviceLink::MarkMissing(DeviceView& view) {
    {
        std::lock_guard guard(stateMutex_);
        Connected = false;
        DeviceIndex = -1;
    }
    trackerUsbPath_.clear();
    usbRemoved_ = false;
    view.SetDisconnectedState();
}

bool DeviceLink::NoteHandleStatus(d2xx::Status status) {
    const bool gone = status == d2xx::kInvalidHandle || status == d2xx::kDeviceNotFound ||
                      status == d2xx::kDeviceNotOpened || status == d2xx::kIoError;
    if (gone && !handleGone_.exchange(true)) {
        checkPending_ = true;  // the watcher's next comparison at the latest
        if (handleGoneNotice_) handleGoneNotice_();
    }
    return gone;
}

void DeviceLink::NoteUsbDeviceRemoved(const std::string& devpath) {
    if (UsbRemovalTakes(devpath, trackerUsbPath_)) usbRemoved_ = true;
}

void DeviceLink::CheckKnownTracker(DeviceView& view) {
    // The description is compared as well as the device opened: another FTDI device may have taken the
    // remembered index since the tracker left.
    const bool present = TrackerListedAt(DeviceIndex) && OpenDevice();
    CloseDevice();
    if (present) return;
    MarkMissing(view);
    // A device plugged in ahead of the tracker moves it to another index: look for it at once, since nothing
    // else may come to start a search.
    SearchTracker(view);
}

void DeviceLink::SearchTracker(DeviceView& view) {
    if (!FindDevice(view)) {
        const Problem problem = findProblem_;
        if (problem != Problem::None) {
            view.ShowStatus(ProblemText(problem), true);
        } else if (shownProblem_ != Problem::None) {
            view.SetDisconnectedState();  // the advice no longer applies
        }
        shownProblem_ = problem;
        return;
    }
    shownProblem_ = Problem::None;
    {
        std::lock_guard guard(stateMutex_);
        Connected = true;
    }
    if (IdentifyDevice(view)) {
        view.SetConnectedState();
    } else {
        view.ShowStatus(kFirmwareReadErrorText, true);
    }
}

// The poll thread owns the handle: nothing is opened, and the driver's list is read only while the thread is
// not inside the driver. FTDI may list a device open in this process without its description, and another
// adapter plugged in moves the tracker in the list, so neither its listed name nor its place is relied on:
// it is gone when a call on the thread's handle said so, when the system reported its USB device removed, or
// when the list holds nothing that could be it (its description, or an empty one). A time-out is no sign.
void DeviceLink::CheckWhilePolling(DeviceView& view, bool known) {
    if (!known) {  // the thread is still ending: a search would need the handle
        checkPending_ = true;
        return;
    }
    bool gone = handleGone_ || usbRemoved_;
    if (!gone) {
        std::optional<std::vector<std::string>> list;
        if (!TryListDevices(list)) {
            checkPending_ = true;
            return;
        }
        if (!list) return;  // no count now: the handle and the system's notices still tell
        gone = std::none_of(list->begin(), list->end(),
                            [this](const std::string& d) { return d.empty() || PrefixMatches(d); });
        // Present, but perhaps not where it was found: once polling has ended, the probe looks there and
        // searches again if need be.
        const auto index = static_cast<std::size_t>(DeviceIndex);
        if (!gone && (index >= list->size() || !PrefixMatches((*list)[index]))) checkPending_ = true;
    }
    if (gone) {
        MarkMissing(view);     // which tells the poll thread to stop
        checkPending_ = true;  // and search once the thread has let go of the handle
    }
}

void DeviceLink::CheckDevice(DeviceView& view) {
    if (checkOwner_.load() == std::this_thread::get_id()) {  // a notice handled inside a running check
        checkPending_ = true;
        return;
    }
    std::unique_lock lock(checkLock_, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(kCheckLockWaitMs))) {
        checkPending_ = true;
        return;
    }
    if (!Usable()) return;
    checkOwner_ = std::this_thread::get_id();
    checkPending_ = false;
    const bool known = Connected && DeviceIndex >= 0;
    if (view.PollThreadHoldsLink()) {
        CheckWhilePolling(view, known);
    } else {
        usbRemoved_ = false;  // the probe or the search decides now
        if (known) {
            CheckKnownTracker(view);
        } else {
            SearchTracker(view);
        }
    }
    checkOwner_ = std::thread::id{};
}
