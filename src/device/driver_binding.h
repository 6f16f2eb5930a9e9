#pragma once
// One way to reach FTDI devices: a D2XX table behind its own lock, and what the device link reads from its
// list. The program has two: FTDI's library (or the simulator's drop-in) and the built-in binding on the
// kernel's serial driver. Each keeps its own device list, indices and diagnosis.
//
// Threads: the listing calls may come from any thread (each holds the driver's lock for the call); the
// diagnosis of unnamed devices and its memory belong to the window's thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "d2xx/d2xx_api.h"
#include "device/d2xx_driver.h"

enum class BindingKind { Ftdi, Kernel };

// Why a binding gave no usable tracker, in rising weight: a search shows the weightiest one found.
enum class DeviceProblem {
    None,
    ListFailed,       // the driver could not count its devices
    UnnamedBusy,      // a device listed without a description, that may be the tracker, is in use
    UnnamedNoAccess,  // ... may not be opened by this user
    TrackerBusy,      // the tracker, listed by its description, is in use
    TrackerNoAccess,  // ... may not be opened by this user
};

class DriverBinding {
  public:
    // api must stay valid for the binding's life; it may be filled in later (when the window shows).
    DriverBinding(BindingKind kind, const D2xxApi* api) : kind_(kind), driver_(api) {}
    DriverBinding(const DriverBinding&) = delete;
    DriverBinding& operator=(const DriverBinding&) = delete;

    BindingKind Kind() const { return kind_; }
    const D2xxDriver& Driver() const { return driver_; }
    bool Usable() const { return driver_.Usable(); }

    // The devices as listed: one description per index ("" where the driver gives none), or nothing when
    // the driver cannot count them. Touches no handle.
    std::optional<std::vector<std::string>> List() const;
    // The same for the window's thread, which must not wait for the tracker: false at once, list untouched,
    // while another thread is inside this driver.
    bool TryList(std::optional<std::vector<std::string>>& list) const;

    using DescriptionTest = std::function<bool(const std::string& description)>;
    struct Match {
        std::int32_t index = -1;              // the first index whose description passes; -1 for none
        d2xx::Status listStatus = d2xx::kOk;  // the count call's status
    };
    Match FindFirst(const DescriptionTest& test) const;
    // Whether the device at index is listed with a description that passes.
    bool ListedAt(std::int32_t index, const DescriptionTest& test) const;

    // No description passed: tells whether an unnamed device may be the tracker kept from us (FTDI's
    // library lists a device that the kernel's serial driver or another program holds, or that this user
    // may not open, without its description). None on the kernel binding: it reads every port's product
    // text from the system, and opening somebody else's serial port would toggle its modem lines.
    DeviceProblem DiagnoseUnnamedDevices();

    // The problem behind an open's status, for the tracker itself or for an unnamed device.
    static DeviceProblem ProblemFromOpenStatus(d2xx::Status status, bool tracker);

    // More entries than any USB tree holds: a count beyond it is the driver's error, not a list to walk.
    static constexpr d2xx::Dword kMaxListedDevices = 512;

  private:
    // A device as the driver lists it, for telling whether the list changed between two diagnoses.
    struct ListedDevice {
        std::string description;
        std::string serial;  // "" where the driver gives none
        bool operator==(const ListedDevice&) const = default;
    };
    // The text listed for the device at index: field is kOpenByDescription or kOpenBySerialNumber.
    std::optional<std::string> ListedTextAt(std::int32_t index, d2xx::Dword field) const;
    std::optional<d2xx::Dword> Count(d2xx::Status* status = nullptr) const;

    const BindingKind kind_;
    D2xxDriver driver_;
    // The list as the last diagnosis saw it, its result, and the devices that opened fine then (by serial
    // number, or by place and description without one).
    std::optional<std::vector<ListedDevice>> diagnosedList_;
    DeviceProblem diagnosedProblem_ = DeviceProblem::None;
    std::vector<std::string> openedFine_;
};
