#pragma once
// In-process access to the tracker simulator: build a virtual USB bus, plug devices, set the tracker's
// state, inject faults, read what the tracker received, and get a D2XX table that talks to the bus.
//
// The bus is process-wide, like the real driver. All calls are thread-safe.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "d2xx/d2xx_api.h"

namespace sim {

using DeviceId = int;

struct TrackerConfig {
    std::string description = "Orvantrix WiFi";
    std::string serial = "OV000001";
    int firmwareMajor = 3;
    int firmwareMinor = 9;
    std::uint8_t hardwareVersion = 4;
    std::uint32_t seed = 1;    // the live scenario follows it
    bool liveScenario = true;  // false: values stay as set by the setters below
};

enum class FaultKind {
    Silence,           // no reply
    Late,              // reply after delayMs
    Split,             // reply in pieces, gapMs apart
    Truncate,          // only the first `bytes` bytes of the reply
    Garble,            // reply with some bytes changed
    Oversize,          // reply padded to `bytes` bytes
    RemoveMidExchange  // the device is unplugged after the command arrives, before the reply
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

// A 1-Wire address: the eight bytes in the order the tracker lists them (family code first).
using OneWireAddress = std::array<std::uint8_t, 8>;

struct LlsSensor {
    int address = 0;      // RS485 bus address
    int level = 0;        // 0..4095
    int temperature = 0;  // degrees
};

struct OneWireSensor {
    OneWireAddress address{};
    int reading = 0;  // sixteenths of a degree plus 55 degrees, as the tracker reports it; 0: no reading
};

struct GpsState {
    std::int32_t latitude = 0;   // millionths of a degree, negative south
    std::int32_t longitude = 0;  // millionths of a degree, negative west
    bool valid = false;
    std::int64_t time = 0;  // seconds since 1970 UTC
    int satellites = 0;
    int antenna = 0;  // antenna supply reading, volts = reading / 1023 * 3.3
};

struct CanRecord {
    std::uint32_t identifier = 0;
    std::uint32_t dataA = 0;  // data bytes 1..4, byte 1 lowest
    std::uint32_t dataB = 0;  // data bytes 5..8, byte 5 lowest
};

// The tracker's live values at one moment.
struct TrackerState {
    std::array<int, 8> inputs{};
    int analog1 = 0, analog2 = 0, supply = 0, backup = 0;  // raw converter readings
    // Pulses counted since power-up; a counters reply carries the difference to the previous request.
    std::array<std::uint32_t, 8> counterTotals{};
    std::array<int, 8> counterFrequencies{};  // hundredths of a hertz
    std::vector<LlsSensor> lls;               // sensors on the RS485 bus
    std::vector<OneWireSensor> sensors;       // temperature sensors on the 1-Wire bus
    std::vector<OneWireAddress> iButtons;     // keys on the reader right now
    GpsState gps;
    // Frames on the vehicle bus, the latest of each group. Fixed values (SetState) are all reported by a
    // running CAN search; the live scenario reports the groups broadcast since the search began or was
    // cleared.
    std::vector<CanRecord> can;
};

struct DeviceInfo {
    std::string description;
    std::string serial;
    bool plugged = false;
    bool tracker = false;
    d2xx::Status openFailure = 0;  // as set by SetOpenFailure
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
// The serial number the device reports from its next plug on, as if another tracker were plugged in its
// place (its state and the harness's inputs stay).
void SetNextSerial(DeviceId id, const std::string& serial);
bool IsPlugged(DeviceId id);
// The driver lists the device but FT_Open fails with status (3: held by the kernel's serial driver,
// which also empties its description; 2: no access rights). 0 clears it.
void SetOpenFailure(DeviceId id, d2xx::Status status);
void SetReplyLatencyMs(std::uint32_t ms);
// The FTDI bridge between tracker and host: a 62-byte packet goes as soon as it is full, a partial one when
// the chip's latency timer expires (16 ms at power-on; FT_SetLatencyTimer sets it). Off, every reply is
// readable in one piece as the tracker writes it. ResetBus sets the default.
void SetBridgeModel(bool on);
// The chip keeps this latency whatever the program sets, and FT_SetLatencyTimer fails (17), as with a driver
// that refuses; nullopt lets the program's setting count again.
void SetBridgeLatencyOverride(std::optional<std::uint32_t> ms);
// The tracker's own writing speed; 0 (the default) writes a whole reply at once.
void SetBridgeWriteRate(std::uint32_t bytesPerMs);
// The latency timer the device's bridge works with now.
std::optional<std::uint32_t> BridgeLatencyMs(DeviceId id);
// Every FT_ListDevices call fails with status, as FTDI's library does without access to the USB bus (18).
// 0 clears it.
void SetListFailure(d2xx::Status status);
// With it on, a device that is open lists with an empty description: FTDI promises a description only for
// devices that no process holds open. Off after ResetBus.
void SetListOpenWithoutDescription(bool on);

std::vector<DeviceId> Devices();  // in list order, plugged or not
std::optional<DeviceInfo> Describe(DeviceId id);
// Read time-out of a newly opened handle until FT_SetTimeouts is called; 0 means the read waits without
// bound, as the driver does (it still ends when the device is unplugged).
void SetDefaultReadTimeoutMs(std::uint32_t ms);

// Tracker state.
void SetFirmware(DeviceId id, int major, int minor);
void SetHardwareVersion(DeviceId id, std::uint8_t version);
void SetInput(DeviceId id, int input, int value);  // 1..8
// The converter's raw reading of analog input 1 or 2, of the supply (3) or of the backup battery (4), held
// until released (nullopt), whatever the scenario or SetState say.
void SetAnalog(DeviceId id, int channel, std::optional<int> raw);
// The GPS receiver with a valid fix (and at least 8 satellites) or without one (at most 2), held until
// released (nullopt).
void SetGpsFix(DeviceId id, std::optional<bool> fix);
// The key lies on the reader for a few seconds. key: the eight address bytes as listed, first byte in the
// most significant position; a key below 2^48 is a serial number, to which family 01 and the CRC are added.
void TouchIButton(DeviceId id, std::uint64_t key);
// Replace the reply to commands beginning with `command` (exact bytes); an empty list restores the model's.
// Matching commands take the replies in turn and the last one repeats; an empty reply means no answer.
void SetReplyOverride(DeviceId id, const std::string& command, const std::vector<std::string>& replies);

void SetLiveScenario(DeviceId id, bool live);
// The live scenario runs on the tracker's own clock, which starts when the tracker is added. Freeze it at ms
// (same seed and same times give the same replies); a negative value lets it follow the real clock again.
void SetScenarioTimeMs(DeviceId id, std::int64_t ms);
std::int64_t ScenarioTimeMs(DeviceId id);
// The values the tracker would report now; with the live scenario off, SetState gives them.
TrackerState State(DeviceId id);
void SetState(DeviceId id, const TrackerState& state);  // also turns the live scenario off
std::array<bool, 2> Outputs(DeviceId id);
std::optional<std::array<int, 8>> LlsAddresses(DeviceId id);  // empty until LLS_SET_ADDR arrived
// The 476-byte 1-Wire configuration record returned by the framed request (command 6).
std::vector<std::uint8_t> OwConfigRecord(DeviceId id);
void SetOwConfigRecord(DeviceId id, const std::vector<std::uint8_t>& record);  // shorter: zero-padded
// Slot 1..8: set the flag bit and the address, or clear the flag (nullopt).
void SetOwConfigSlot(DeviceId id, int slot, const std::optional<OneWireAddress>& address);

// Faults.
void InjectFault(DeviceId id, const Fault& fault);
void ClearFaults(DeviceId id);  // also the open failure

// What the tracker received, in order.
std::vector<LogEntry> CommandLog(DeviceId id);
void ClearCommandLog(DeviceId id);

// The D2XX table that talks to this bus.
const D2xxApi& Table();

}  // namespace sim
