#pragma once
// The connection to the tracker: finding, identifying and supervising it, and every exchange with it.
// This is the only code that calls the D2XX table, always through its driver lock.
//
// Threads: the window's thread owns the link. While a poll thread runs, the link's handle belongs to it
// from its OpenDevice to its CloseDevice; the window's thread then touches the link only inside the poll
// thread's blocking display calls, and the device check does not open or close the handle.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/d2xx_api.h"
#include "device/d2xx_driver.h"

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
    // api must stay valid for the link's life.
    explicit DeviceLink(const D2xxApi* api);

    // Connection state.
    bool Connected = false;
    std::int32_t DeviceIndex = 0;
    d2xx::Handle DeviceHandle = nullptr;
    QString DescriptionPrefix;
    std::uint32_t FirmwareVersion = 200;
    std::uint8_t HardwareVersion = 0;

    // Supervision and identification (window's thread).
    void CheckDevice(DeviceView& view);
    bool FindDevice(DeviceView& view);
    bool IdentifyDevice(DeviceView& view);
    bool OpenDevice();
    void CloseDevice();

    // Exchanges on the open handle.
    void SendCommand(const void* bytes, std::uint32_t length);
    void SendCommand(const char* text);  // its characters, no terminator
    std::uint32_t ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                            std::uint32_t timeoutMs);
    std::uint32_t ReadRaw(void* buffer, std::uint32_t count);
    bool FramedRequest(std::uint8_t* buffer, std::uint16_t command, std::uint32_t replyPayloadLength,
                       std::uint16_t requestPayloadLength);

    // Lets a blocking wait end early once the program is closing (checked between looks at the queue).
    void SetAbortFlag(const std::atomic<bool>* abort);
    // True once the abort flag is set: the poll cycle then skips the rest of its pass.
    bool Aborting() const;
    // The closing exchanges are waited for in full even while the program closes, so that the tracker
    // leaves test mode: while false, the abort flag cuts no wait short (poll thread, around its closing).
    void SetWaitsAbortable(bool abortable) { waitsAbortable_ = abortable; }

    // The driver's device list as it stands: one description per index ("" where the driver gives none), or
    // nothing when the driver cannot count its devices. Touches no handle, so it is safe while polling runs.
    std::optional<std::vector<std::string>> ListDevices() const;
    // The same for the window's thread, which must not wait for the tracker: false at once, list untouched,
    // while another thread is inside the driver.
    bool TryListDevices(std::optional<std::vector<std::string>>& list) const;

    // True when the last check could not look for a tracker, or not closely enough (a poll thread held the
    // link or was inside the driver, or another check was running), so that the device watcher asks again.
    bool CheckPending() const { return checkPending_.load(); }

    // A call on the open handle failed with a status that means its device is gone (not a time-out). Set by
    // the thread that made the call (the poll thread), cleared when the link opens a device again.
    bool HandleGone() const { return handleGone_.load(); }
    // Runs on that thread when a handle is first found gone; the window queues a check with it. Set it
    // before any poll thread starts.
    void SetHandleGoneNotice(std::function<void()> notice) { handleGoneNotice_ = std::move(notice); }

    // The system reports the USB device at devpath ("/devices/...", as udev names it) removed (window's
    // thread). Taken into account by the check made while polling.
    void NoteUsbDeviceRemoved(const std::string& devpath);
    // Where the tracker found last sits in the USB device tree; empty when unknown (no sysfs to read).
    const std::string& TrackerUsbPath() const { return trackerUsbPath_; }

    // Status lines for a tracker that the driver lists but that cannot be used.
    static const QString kTrackerBusyText;
    static const QString kTrackerNoAccessText;
    static const QString kUnnamedBusyText;
    static const QString kUnnamedNoAccessText;
    // Status line for a driver that cannot count its devices at all; status is the count call's.
    static QString DriverListFailedText(d2xx::Status status);

    // More entries than any USB tree holds: a count beyond it is the driver's error, not a list to walk.
    static constexpr d2xx::Dword kMaxListedDevices = 512;
    // How long a check waits for another one to end.
    static constexpr int kCheckLockWaitMs = 2000;
    // Read and write time-outs set on every opening.
    static constexpr d2xx::Dword kReadTimeoutMs = 1000;
    static constexpr d2xx::Dword kWriteTimeoutMs = 200;

  private:
    enum class Problem { None, TrackerBusy, TrackerNoAccess, UnnamedBusy, UnnamedNoAccess, ListFailed };

    bool Usable() const;
    bool Aborted() const;
    // Opens the device at index into DeviceHandle and sets its time-outs; on failure DeviceHandle is 0.
    bool OpenAt(std::int32_t index, d2xx::Status* openStatus);
    // A device as the driver lists it, for telling whether the list changed between two diagnoses.
    struct ListedDevice {
        std::string description;
        std::string serial;  // "" where the driver gives none
        bool operator==(const ListedDevice&) const = default;
    };
    // The text the driver lists for the device at index: field is kOpenByDescription or kOpenBySerialNumber.
    std::optional<std::string> ListedTextAt(std::int32_t index, d2xx::Dword field) const;
    std::optional<std::string> DescriptionAt(std::int32_t index) const;
    bool PrefixMatches(const std::string& description) const;
    bool TrackerListedAt(std::int32_t index) const;
    // Records a gone handle from the status of a call on it; true when it means the device is gone.
    bool NoteHandleStatus(d2xx::Status status);
    Problem ProblemFromStatus(d2xx::Status status, bool tracker) const;
    Problem DiagnoseUnnamedDevices();
    QString ProblemText(Problem problem) const;
    void MarkMissing(DeviceView& view);
    void CheckKnownTracker(DeviceView& view);
    void CheckWhilePolling(DeviceView& view, bool known);
    void SearchTracker(DeviceView& view);

    D2xxDriver driver_;
    const std::atomic<bool>* abort_ = nullptr;
    std::atomic<bool> waitsAbortable_{true};

    // Orders device checks; a check waits for it at most kCheckLockWaitMs.
    std::timed_mutex checkLock_;
    // The thread inside a check: a nested check on that thread (from a nested event loop) is skipped.
    std::atomic<std::thread::id> checkOwner_{};
    std::atomic<bool> checkPending_{false};
    std::atomic<bool> handleGone_{false};
    std::function<void()> handleGoneNotice_;
    // Guards Connected and DeviceIndex between the window's thread (the check) and the poll thread
    // (OpenDevice).
    mutable std::mutex stateMutex_;
    // Window's thread only: why the last search found no usable tracker, as shown on the status line.
    Problem shownProblem_ = Problem::None;
    Problem findProblem_ = Problem::None;
    // Window's thread only: the tracker's place in the USB tree, and whether the system reported it removed.
    std::string trackerUsbPath_;
    bool usbRemoved_ = false;
    // Window's thread only: the list as the last diagnosis of unnamed devices saw it, its result, and the
    // devices that opened fine then (by serial number, or by place and description without one).
    std::optional<std::vector<ListedDevice>> diagnosedList_;
    Problem diagnosedProblem_ = Problem::None;
    std::vector<std::string> openedFine_;
    d2xx::Status listStatus_ = d2xx::kOk;  // the failed count call's status, for Problem::ListFailed
};

// RFC 1071 sum over little-endian 16-bit words, end-around carry; the sum itself, not its complement.
std::uint16_t FrameChecksum(const std::uint8_t* bytes, std::uint16_t length);
