#pragma once
// The connection to the tracker: finding, identifying and supervising it. The link lists the devices of its
// driver bindings and owns the port through which every exchange with the tracker goes; it calls each D2XX
// table only through that binding's driver lock.
//
// Threads: the window's thread owns the link. While a poll thread runs, the port belongs to it from its Open
// to its Close; the window's thread then uses the port only inside the poll thread's blocking display calls,
// and the device check does not open or close it.

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "d2xx/d2xx_api.h"
#include "device/driver_binding.h"
#include "device/driver_port.h"

// What the device link shows on the window. The main window implements it; tests may record it.
class DeviceView {
  public:
    virtual ~DeviceView() = default;
    virtual void ShowSerialNumber(const QString& text) = 0;     // SerNum, normal colour
    virtual void ShowFirmwareVersion(const QString& text) = 0;  // FVersion, normal colour
    virtual void ShowHardwareVersion(const QString& text) = 0;  // HVersion, normal colour
    virtual void SetConnectedState() = 0;
    virtual void SetDisconnectedState() = 0;
    virtual void ShowStatus(const QString& text, bool isError) = 0;
    virtual bool PollThreadHoldsLink() const = 0;  // a poll thread is running (ActivePollThread set)
};

class DeviceLink {
  public:
    // api: FTDI's library (it may be filled in later: the library is loaded when the window shows) and
    // nothing else. clock measures the port's waits.
    explicit DeviceLink(const D2xxApi* api, Clock& clock = SystemClock::Shared());
    // Both bindings; a search asks FTDI's library first, then the kernel's serial driver. A table that is
    // empty (or nullptr) is not asked. Both must stay valid for the link's life.
    DeviceLink(const D2xxApi* ftdi, const D2xxApi* kernel, Clock& clock);

    // Connection state.
    bool Connected = false;
    std::int32_t DeviceIndex = 0;  // in the list of the binding in use
    QString DescriptionPrefix;
    std::uint32_t FirmwareVersion = 200;
    std::uint8_t HardwareVersion = 0;

    // Supervision and identification (window's thread).
    void CheckDevice(DeviceView& view);
    bool FindDevice(DeviceView& view);
    bool IdentifyDevice(DeviceView& view);
    // The port opened on the tracker the link knows (Connected, DeviceIndex), and closed again.
    bool OpenDevice() { return port_.Open(); }
    void CloseDevice() { port_.Close(); }

    // The one port to the tracker: every exchange goes through it.
    DriverPort& Port() { return port_; }

    // The binding that found the tracker the link knows; it serves every exchange and every look at the
    // tracker's presence until the tracker is gone. Nothing while no tracker is known (window's thread).
    std::optional<BindingKind> BindingInUse() const;

    // The device list of the binding in use (of the first usable one while none is): one description per
    // index ("" where the driver gives none), or nothing when the driver cannot count its devices. Touches
    // no handle, so it is safe while polling runs.
    std::optional<std::vector<std::string>> ListDevices() const;
    // The same for the window's thread, which must not wait for the tracker: false at once, list untouched,
    // while another thread is inside the driver.
    bool TryListDevices(std::optional<std::vector<std::string>>& list) const;
    // Every usable binding's list, in search order, for noticing a change on any of them.
    using DeviceLists = std::vector<std::optional<std::vector<std::string>>>;
    DeviceLists ListAllDevices() const;
    bool TryListAllDevices(DeviceLists& lists) const;

    // True when the last check could not look for a tracker, or not closely enough (a poll thread held the
    // link or was inside the driver, or another check was running), so that the device watcher asks again.
    bool CheckPending() const { return checkPending_.load(); }

    // Runs on the thread that found the open handle gone, or that opened another device than the tracker by
    // the remembered index (the poll thread, mostly); the window queues a check with it. Set it before any
    // poll thread starts.
    void SetHandleGoneNotice(std::function<void()> notice) { handleGoneNotice_ = std::move(notice); }

    // The system reports the USB device at devpath ("/devices/...", as udev names it) removed (window's
    // thread). Taken into account by the check made while polling.
    void NoteUsbDeviceRemoved(const std::string& devpath);
    // Where the tracker found last sits in the USB device tree; empty when unknown (no sysfs to read).
    const std::string& TrackerUsbPath() const { return trackerUsbPath_; }

    // Status lines for a tracker that FTDI's library lists but that cannot be used.
    static const QString kTrackerBusyText;
    static const QString kTrackerNoAccessText;
    static const QString kUnnamedBusyText;
    static const QString kUnnamedNoAccessText;
    // The same for the tracker's serial port on the kernel's driver.
    static const QString kKernelPortBusyText;
    static const QString kKernelPortNoAccessText;
    // The status line's tooltip while replies keep arriving after the settling time (DriverPort::SlowLine).
    static const QString kSlowLineText;
    // Status line for FTDI's library when it cannot count its devices at all; status is the count call's.
    static QString DriverListFailedText(d2xx::Status status);

    // More entries than any USB tree holds: a count beyond it is the driver's error, not a list to walk.
    static constexpr d2xx::Dword kMaxListedDevices = DriverBinding::kMaxListedDevices;
    // How long a check waits for another one to end.
    static constexpr int kCheckLockWaitMs = 2000;

  private:
    // Why a search found no usable tracker, and on which binding.
    struct FoundProblem {
        DeviceProblem problem = DeviceProblem::None;
        BindingKind binding = BindingKind::Ftdi;
        d2xx::Status listStatus = d2xx::kOk;  // the failed count call's, for DeviceProblem::ListFailed
    };

    bool Usable() const;
    // The bindings in the order a search asks them.
    std::array<DriverBinding*, 2> Bindings() { return {&ftdi_, &kernel_}; }
    std::array<const DriverBinding*, 2> Bindings() const { return {&ftdi_, &kernel_}; }
    // The binding whose list the link looks at: the one in use, or the first usable one.
    const DriverBinding* ListedBinding() const;
    // The index Open() opens: the tracker the link knows, or nothing.
    std::optional<std::int32_t> Target() const;
    bool PrefixMatches(const std::string& description) const;
    // Whether the device opened by the remembered index is the tracker the search found; runs on the thread
    // that opens (the poll thread at its start). Another device there asks for a device check.
    bool OpenedIsTracker(const std::string& serial, const std::string& description);
    // Keeps the weightier of the problem known and this one; on a tie, the one found first.
    void NoteProblem(const FoundProblem& problem);
    static QString ProblemText(const FoundProblem& problem);
    void MarkMissing(DeviceView& view);
    void CheckKnownTracker(DeviceView& view);
    void CheckWhilePolling(DeviceView& view, bool known);
    void SearchTracker(DeviceView& view);

    DriverBinding ftdi_;
    DriverBinding kernel_;
    // Window's thread only: the binding that found the tracker the link knows; nullptr while none is known.
    DriverBinding* inUse_ = nullptr;
    DriverPort port_;

    // Orders device checks; a check waits for it at most kCheckLockWaitMs.
    std::timed_mutex checkLock_;
    // The thread inside a check: a nested check on that thread (from a nested event loop) is skipped.
    std::atomic<std::thread::id> checkOwner_{};
    std::atomic<bool> checkPending_{false};
    std::function<void()> handleGoneNotice_;
    // Guards Connected, DeviceIndex and trackerSerial_ between the window's thread (the check) and the poll
    // thread (the port's Open).
    mutable std::mutex stateMutex_;
    // The serial number the search found at DeviceIndex; every later opening by that index must find it
    // again, with the description's prefix. Nothing while no search has found the tracker.
    std::optional<std::string> trackerSerial_;
    // Set by an opening that found another device at the remembered index; the next check made without a
    // poll thread probes (and so searches) with it cleared.
    std::atomic<bool> otherDeviceOpened_{false};
    // Window's thread only: why the last search found no usable tracker, and whether a problem is shown.
    FoundProblem findProblem_;
    bool problemShown_ = false;
    // Window's thread only: the tracker's place in the USB tree, and whether the system reported it removed.
    std::string trackerUsbPath_;
    bool usbRemoved_ = false;
};
