/*
 * Exposes the simulator's controls as free functions, each forwarding to the process-wide Bus
 * instance. Bus-level calls pass straight through. Tracker settings and queries go through
 * WithTracker, which hands a TrackerModel to a lambda. The query functions copy their result out
 * of that lambda into a local that starts with a default value.
 */
#include "core/sim_api.h"

#include "core/bus.h"

namespace sim {

void ResetBus() {
    Bus::Instance().Reset();
}
DeviceId AddTracker(const TrackerConfig& config) {
    return Bus::Instance().AddTracker(config);
}
DeviceId AddDevice(const std::string& description, const std::string& serial) {
    return Bus::Instance().AddDevice(description, serial);
}
void Plug(DeviceId id) {
    // Plug and Unplug share one Bus call and differ only in its flag.
    Bus::Instance().Plug(id, true);
}
void Unplug(DeviceId id) {
    Bus::Instance().Plug(id, false);
}
void SetNextSerial(DeviceId id, const std::string& serial) {
    Bus::Instance().SetNextSerial(id, serial);
}
bool IsPlugged(DeviceId id) {
    // An id for which the bus reports nothing counts as unplugged.
    return Bus::Instance().IsPlugged(id).value_or(false);
}
void SetOpenFailure(DeviceId id, d2xx::Status status) {
    Bus::Instance().SetOpenFailure(id, status);
}
void SetListFailure(d2xx::Status status) {
    Bus::Instance().SetListFailure(status);
}
void SetListOpenWithoutDescription(bool on) {
    Bus::Instance().SetListOpenWithoutDescription(on);
}
void SetReplyLatencyMs(std::uint32_t ms) {
    Bus::Instance().SetReplyLatencyMs(ms);
}
void SetBridgeModel(bool on) {
    Bus::Instance().SetBridgeModel(on);
}
void SetBridgeLatencyOverride(std::optional<std::uint32_t> ms) {
    Bus::Instance().SetBridgeLatencyOverride(ms);
}
void SetBridgeWriteRate(std::uint32_t bytesPerMs) {
    Bus::Instance().SetBridgeWriteRate(bytesPerMs);
}
std::optional<std::uint32_t> BridgeLatencyMs(DeviceId id) {
    return Bus::Instance().BridgeLatencyMs(id);
}
std::vector<DeviceId> Devices() {
    return Bus::Instance().Devices();
}
std::optional<DeviceInfo> Describe(DeviceId id) {
    return Bus::Instance().Describe(id);
}
void SetDefaultReadTimeoutMs(std::uint32_t ms) {
    Bus::Instance().SetDefaultReadTimeoutMs(ms);
}

void SetFirmware(DeviceId id, int major, int minor) {
    // The lambdas capture the arguments by reference and use them during the WithTracker call.
    // These setters return nothing, so the caller gets no result to check.
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetFirmware(major, minor); });
}
void SetHardwareVersion(DeviceId id, std::uint8_t version) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetHardwareVersion(version); });
}
void SetInput(DeviceId id, int input, int value) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetInput(input, value); });
}
void SetAnalog(DeviceId id, int channel, std::optional<int> raw) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetAnalog(channel, raw); });
}
void SetGpsFix(DeviceId id, std::optional<bool> fix) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetGpsFix(fix); });
}
void TouchIButton(DeviceId id, std::uint64_t key) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.TouchIButton(key); });
}
void SetReplyOverride(DeviceId id, const std::string& command, const std::vector<std::string>& replies) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetReplyOverride(command, replies); });
}
void SetLiveScenario(DeviceId id, bool live) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetLiveScenario(live); });
}
void SetScenarioTimeMs(DeviceId id, std::int64_t ms) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetScenarioTimeMs(ms); });
}
std::int64_t ScenarioTimeMs(DeviceId id) {
    // Stays -1 unless WithTracker runs the lambda, so the caller can tell when no tracker
    // answered.
    std::int64_t ms = -1;
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { ms = m.ScenarioTimeMs(); });
    return ms;
}
TrackerState State(DeviceId id) {
    // A default TrackerState is returned if the lambda does not run. Likewise, the outputs,
    // addresses and record below keep their empty defaults.
    TrackerState state;
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { state = m.State(); });
    return state;
}
void SetState(DeviceId id, const TrackerState& state) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetState(state); });
}
std::array<bool, 2> Outputs(DeviceId id) {
    // Both outputs read false unless the tracker fills them in.
    std::array<bool, 2> outputs{};
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { outputs = m.Outputs(); });
    return outputs;
}
std::optional<std::array<int, 8>> LlsAddresses(DeviceId id) {
    std::optional<std::array<int, 8>> addresses;
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { addresses = m.LlsAddresses(); });
    return addresses;
}
std::vector<std::uint8_t> OwConfigRecord(DeviceId id) {
    std::vector<std::uint8_t> record;
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { record = m.OwConfigRecord(); });
    return record;
}
void SetOwConfigRecord(DeviceId id, const std::vector<std::uint8_t>& record) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetOwConfigRecord(record); });
}
void SetOwConfigSlot(DeviceId id, int slot, const std::optional<OneWireAddress>& address) {
    Bus::Instance().WithTracker(id, [&](TrackerModel& m) { m.SetOwConfigSlot(slot, address); });
}

void InjectFault(DeviceId id, const Fault& fault) {
    // Faults and the command log go to the bus directly rather than through a TrackerModel.
    Bus::Instance().InjectFault(id, fault);
}
void ClearFaults(DeviceId id) {
    Bus::Instance().ClearFaults(id);
}
std::vector<LogEntry> CommandLog(DeviceId id) {
    return Bus::Instance().CommandLog(id);
}
void ClearCommandLog(DeviceId id) {
    Bus::Instance().ClearCommandLog(id);
}

}  // namespace sim
