// Supervision of the tracker: the device check, run by the start timer and by every device-change notice,
// and how it decides that the tracker is gone.
#include <algorithm>
#include <chrono>

#include "base/phrase.h"
#include "device/device_link.h"
#include "device/usb_sysfs.h"

namespace {

const QString kFirmwareReadErrorText = Phrase("device", "Ошибка чтения версии прошивки");

}  // namespace

void DeviceLink::MarkMissing(DeviceView& view) {
    {
        std::lock_guard guard(stateMutex_);
        Connected = false;
        DeviceIndex = -1;
        trackerSerial_.reset();
    }
    inUse_ = nullptr;
    trackerUsbPath_.clear();
    usbRemoved_ = false;
    view.SetDisconnectedState();
}

void DeviceLink::NoteUsbDeviceRemoved(const std::string& devpath) {
    if (UsbRemovalTakes(devpath, trackerUsbPath_)) usbRemoved_ = true;
}

void DeviceLink::CheckKnownTracker(DeviceView& view) {
    // Only on the binding that found it. The description is compared as well as the device opened: another
    // FTDI device may have taken the remembered index since the tracker left.
    const bool present = inUse_ != nullptr && inUse_->ListedAt(DeviceIndex, [this](const std::string& d) {
        return PrefixMatches(d);
    }) && OpenDevice();
    CloseDevice();
    if (present) return;
    MarkMissing(view);
    // A device plugged in ahead of the tracker moves it to another index: look for it at once, since nothing
    // else may come to start a search.
    SearchTracker(view);
}

void DeviceLink::SearchTracker(DeviceView& view) {
    if (!FindDevice(view)) {
        const QString text = ProblemText(findProblem_);
        if (!text.isEmpty()) {
            view.ShowStatus(text, true);
        } else if (problemShown_) {
            view.SetDisconnectedState();  // the advice no longer applies
        }
        problemShown_ = !text.isEmpty();
        return;
    }
    problemShown_ = false;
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

// The poll thread owns the handle: nothing is opened, and the list of the binding in use is read only while
// the thread is not inside that driver. FTDI may list a device open in this process without its description,
// and another adapter plugged in moves the tracker in the list, so neither its listed name nor its place is
// relied on: it is gone when a call on the thread's handle said so, when the system reported its USB device
// removed, or when the list holds nothing that could be it (its description, or an empty one). A time-out is
// no sign.
void DeviceLink::CheckWhilePolling(DeviceView& view, bool known) {
    // The thread is still ending, or it opened another device at the tracker's place: a probe or a search
    // would need the handle.
    if (!known || otherDeviceOpened_) {
        checkPending_ = true;
        return;
    }
    bool gone = port_.HandleGone() || usbRemoved_;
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
        otherDeviceOpened_ = false;
        if (known) {
            CheckKnownTracker(view);
        } else {
            SearchTracker(view);
        }
    }
    checkOwner_ = std::thread::id{};
}
