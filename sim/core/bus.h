#pragma once
// The virtual USB bus: devices in list order, open handles, each device's bridge whose bytes become readable
// as the FTDI chip sends them, faults, and the command log. One process-wide instance; every call takes its
// lock.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sim_api.h"
#include "core/tracker_model.h"
#include "core/usb_bridge.h"

namespace sim {

class Bus {
  public:
    static Bus& Instance();

    void Reset();
    DeviceId AddTracker(const TrackerConfig& config);
    DeviceId AddDevice(const std::string& description, const std::string& serial);
    bool Plug(DeviceId id, bool plugged);
    void SetNextSerial(DeviceId id, const std::string& serial);
    std::optional<bool> IsPlugged(DeviceId id);
    void SetOpenFailure(DeviceId id, d2xx::Status status);
    void SetListFailure(d2xx::Status status);
    void SetListOpenWithoutDescription(bool on);
    void SetReplyLatencyMs(std::uint32_t ms);
    void SetBridgeModel(bool on);
    void SetBridgeLatencyOverride(std::optional<std::uint32_t> ms);
    void SetBridgeWriteRate(std::uint32_t bytesPerMs);
    std::optional<std::uint32_t> BridgeLatencyMs(DeviceId id);
    void SetDefaultReadTimeoutMs(std::uint32_t ms);
    std::vector<DeviceId> Devices();
    std::optional<DeviceInfo> Describe(DeviceId id);
    void InjectFault(DeviceId id, const Fault& fault);
    void ClearFaults(DeviceId id);
    std::vector<LogEntry> CommandLog(DeviceId id);
    void ClearCommandLog(DeviceId id);

    // Runs f on the tracker's model under the bus lock; false when id is no tracker.
    template <typename F>
    bool WithTracker(DeviceId id, F&& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        Device* d = Find(id);
        if (!d || !d->model) return false;
        f(*d->model);
        return true;
    }

    // The driver's calls.
    d2xx::Status ListDevices(void* arg1, void* arg2, d2xx::Dword flags);
    d2xx::Status Open(int index, d2xx::Handle* handle);
    // The device's own serial port opening it (the pseudo-terminal mode): by id, and past a set open
    // failure, which there concerns the program's open of the port instead.
    d2xx::Status OpenAsPort(DeviceId id, d2xx::Handle* handle);
    d2xx::Status Close(d2xx::Handle handle);
    d2xx::Status Touch(d2xx::Handle handle);  // the calls that only need a live handle
    d2xx::Status Purge(d2xx::Handle handle, d2xx::Dword mask);
    d2xx::Status Read(d2xx::Handle handle, void* buffer, d2xx::Dword count, d2xx::Dword* received);
    d2xx::Status Write(d2xx::Handle handle, const void* buffer, d2xx::Dword count, d2xx::Dword* written);
    d2xx::Status SetTimeouts(d2xx::Handle handle, d2xx::Dword readMs, d2xx::Dword writeMs);
    d2xx::Status GetDeviceInfo(d2xx::Handle handle, d2xx::Dword* type, d2xx::Dword* id, char* serial,
                               char* description);
    d2xx::Status QueueStatus(d2xx::Handle handle, d2xx::Dword* rxBytes);
    d2xx::Status SetLatencyTimer(d2xx::Handle handle, std::uint8_t ms);
    d2xx::Status GetLatencyTimer(d2xx::Handle handle, std::uint8_t* ms);

  private:
    struct ActiveFault {
        Fault fault;
        int remaining;
    };
    struct Device {
        DeviceId id;
        std::string description, serial;
        std::optional<std::string> nextSerial;  // reported from the next plug on
        bool plugged = true;
        std::uint64_t generation = 0;  // bumped at every unplug; handles of an older generation are dead
        d2xx::Status openFailure = 0;
        std::unique_ptr<TrackerModel> model;
        UsbBridge bridge;
        std::uint32_t latencyTimerMs = UsbBridge::kDefaultLatencyMs;  // as set on the chip; back at power-on
        std::int64_t writerFreeAtMs = 0;  // the tracker writes its replies one after the other
        std::vector<ActiveFault> faults;
        std::deque<LogEntry> log;
        bool open = false;
    };
    struct OpenHandle {
        DeviceId device;
        std::uint64_t generation;
        std::uint32_t readTimeoutMs;
    };

    Bus() = default;
    Device* Find(DeviceId id);
    std::vector<Device*> PluggedDevices();
    // The device behind a handle, or the status with which the call fails.
    Device* Resolve(d2xx::Handle handle, OpenHandle** open, d2xx::Status& status);
    void Deliver(Device& d, const std::string& command, std::string reply, std::int64_t now);
    // The tracker writes bytes into the bridge from atMs on, at its own speed.
    void TrackerWrites(Device& d, std::string_view bytes, std::int64_t atMs);
    std::uint32_t LatencyLocked(const Device& d) const;
    // Nothing in the bridge or on its way any more.
    void ClearLocked(Device& d);
    void UnplugLocked(Device& d);
    d2xx::Status OpenLocked(Device& d, d2xx::Handle* handle);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Device>> devices_;
    std::map<std::uintptr_t, OpenHandle> handles_;
    std::uintptr_t nextHandle_ = 0x4F560001;  // never reused, so a stale handle never reaches a new device
    DeviceId nextId_ = 1;
    std::uint32_t latencyMs_ = 3;
    bool bridgeModelled_ = true;
    std::optional<std::uint32_t> forcedLatencyMs_;  // the chip keeps this whatever the program sets
    std::uint32_t writeRateBytesPerMs_ = 0;         // 0: the tracker writes a whole reply at once
    std::uint32_t defaultReadTimeoutMs_ = 0;
    d2xx::Status listFailure_ = 0;  // every FT_ListDevices fails with it; 0: none
    bool openUnnamed_ = false;      // an open device lists without its description
};

}  // namespace sim
