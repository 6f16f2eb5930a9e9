#pragma once
// In-process access to the tracker simulator: build a virtual USB bus, plug devices, set the tracker's
// state, inject faults, read what the tracker received, and get a D2XX table that talks to the bus.
//
// The bus is process-wide, like the real driver. All calls are thread-safe.

#include <cstdint>
#include <string>
#include <vector>

#include "device/d2xx_api.h"

namespace sim {

using DeviceId = int;

struct TrackerConfig {
    std::string description = "Orvantrix WiFi";
    std::string serial = "OV000001";
    int firmwareMajor = 3;
    int firmwareMinor = 9;
    std::uint8_t hardwareVersion = 4;
    std::uint32_t seed = 1;  // the live scenario follows it
    bool liveScenario = true;  // false: values stay as set by the setters below
};

enum class FaultKind {
    Silence,          // no reply
    Late,             // reply after delayMs
    Split,            // reply in pieces, gapMs apart
    Truncate,         // only the first `bytes` bytes of the reply
    Garble,           // reply with some bytes changed
    Oversize,         // reply padded to `bytes` bytes
    RemoveMidExchange // the device is unplugged after the command arrives, before the reply
};

struct Fault {
    FaultKind kind = FaultKind::Silence;
    std::string command;  // commands beginning with this text; empty: any command
    int count = 1;        // for the next count matching replies; -1: until cleared
    std::uint32_t delayMs = 0;
    std::uint32_t gapMs = 10;
    int pieces = 2;
    std::uint32_t bytes = 0;
};

struct LogEntry {
    std::uint32_t timeMs;  // tick counter when the command arrived
    std::string command;   // bytes as received (a framed request as its raw bytes)
};

// Bus.
void ResetBus();  // no devices, empty logs, no faults
DeviceId AddTracker(const TrackerConfig& config = {});
DeviceId AddDevice(const std::string& description, const std::string& serial);  // an unrelated FTDI device
void Plug(DeviceId id);
void Unplug(DeviceId id);
bool IsPlugged(DeviceId id);
// The driver lists the device but FT_Open fails with status (3: held by the kernel's serial driver,
// which also empties its description; 2: no access rights). 0 clears it.
void SetOpenFailure(DeviceId id, d2xx::Status status);
void SetReplyLatencyMs(std::uint32_t ms);

// Tracker state.
void SetFirmware(DeviceId id, int major, int minor);
void SetHardwareVersion(DeviceId id, std::uint8_t version);
void SetInput(DeviceId id, int input, int value);  // 1..8
void TouchIButton(DeviceId id, std::uint64_t key);
// Replace the reply to commands beginning with `command` (exact bytes); an empty list restores the model's.
void SetReplyOverride(DeviceId id, const std::string& command, const std::vector<std::string>& replies);

// Faults.
void InjectFault(DeviceId id, const Fault& fault);
void ClearFaults(DeviceId id);

// What the tracker received, in order.
std::vector<LogEntry> CommandLog(DeviceId id);
void ClearCommandLog(DeviceId id);

// The D2XX table that talks to this bus.
const D2xxApi& Table();

}  // namespace sim
