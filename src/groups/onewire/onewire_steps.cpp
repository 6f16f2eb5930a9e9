/*
 * Runs the 1-Wire searches and the configuration read on the poll thread, and turns OwDevices and
 * OwConfigRecord into views for the window. RequestOneWire sends a search and records each listed
 * address through Found; for sensors it also reads temperatures one by one. ShowIButtons and
 * ShowOwTemps later report the Fresh marks these steps set, then clear them. ReadOwConfig copies
 * the framed reply's payload into OwConfigRecord and has ShowOwConfig run on the window's thread.
 */
#include "groups/onewire/onewire_steps.h"

#include <algorithm>
#include <array>
#include <vector>

#include "groups/onewire/onewire_config.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_device_bound.h"
#include "groups/onewire/onewire_reply.h"
#include "poll/exchange.h"

// The copy in ReadOwConfig writes exactly kOwConfigLength bytes into OwConfigRecord, and this
// check ties that count to the record's size.
static_assert(kOwConfigLength == kOwConfigRecordSize);

namespace {

constexpr std::uint32_t kIButtonRepeatMs = 5000;
// ReadOwConfig takes the record from this offset of the buffer FramedRequest fills.
constexpr std::size_t kFrameHeaderLength = 16;
constexpr std::size_t kFrameBufferSize = 1024;

TOWDevice* FindDevice(std::vector<TOWDevice>& devices, const std::string& address) {
    const auto it = std::find_if(devices.begin(), devices.end(),
                                 [&](const TOWDevice& device) { return device.Address == address; });
    return it == devices.end() ? nullptr : &*it;
}

// The sensor's temperature; a reply without a reading leaves the record as it was. False when no reply came
// within the deadline.
bool ReadTemperature(PollRun& run, TOWDevice& device) {
    run.state.CommandText = OwTemperatureCommand(device.Address);
    run.port.SendCommand(run.state.CommandText);
    run.clock.Sleep(kOwTemperaturePauseMs);
    std::vector<char> buffer(kOwReplyCapacity);
    std::uint32_t received = 0;
    const std::uint32_t count = run.port.ReadReply(buffer.data(), kOwReplyCapacity, received,
                                                   kOwTemperatureTimeoutMs, kOwTemperatureReplyEnd);
    // Getting no byte within the deadline is the only failure. A reply too short for
    // "1WARE_TEMP:%d;" still counts as answered and changes nothing.
    if (count == 0) return false;
    if (count < kOwTemperatureMinReplyLength) return true;
    const auto reading = ParseOwTemperature(std::string_view(buffer.data(), count));
    // A reading of 0 means the tracker had none, so the last accepted reading and its Fresh mark
    // stay as they are.
    if (!reading || *reading == 0) return true;
    device.Reading = *reading;
    device.Fresh = true;
    return true;
}

// A device the search listed: recorded when new, a key announced again after 5 s on the reader.
TOWDevice& Found(PollRun& run, const OwAddress& address, int family, std::span<const OwAddress> listed) {
    std::vector<TOWDevice>& devices = run.state.OwDevices;
    const std::uint32_t now = run.clock.Now();
    // A known key is marked again only after more than kIButtonRepeatMs since SeenAt, so a key
    // held on the reader is announced once each 5 s. A known sensor is returned unchanged.
    if (TOWDevice* known = FindDevice(devices, address.address)) {
        if (known->Family == kOwIButtonFamily && Elapsed(known->SeenAt, now) > kIButtonRepeatMs) {
            known->SeenAt = now;
            known->Fresh = true;
        }
        return *known;
    }
    // Room is made before the push_back. The returned reference is valid only until the next call,
    // since that call may erase or reallocate records.
    MakeRoomForOwDevice(devices, listed);
    // A new record starts Fresh with no reading, stamped now, with the family of the search that
    // found it.
    devices.push_back(TOWDevice{address.address, address.shown, family, 0, true, now});
    return devices.back();
}

}  // namespace

bool RequestOneWire(PollRun& run, int family) {
    run.state.ReplyText.clear();
    run.state.CommandText = OwSearchCommand(family);
    const std::string reply =
        Exchange(run.port, run.state.CommandText, kOwReplyCapacity, kOwSearchTimeoutMs, kOwSearchReplyEnd);
    if (family == kOwSensorFamily) {
        // Red until this search's temperatures are shown, also when it fails.
        run.synchronize([&run] { run.Show(OwSearchStartView()); });
    }
    // Only a reply that begins with the address prefix counts. Anything else leaves ReplyText
    // empty, as cleared above, and OwDevices untouched.
    if (reply.size() < kOwAddressPrefix.size() ||
        reply.compare(0, kOwAddressPrefix.size(), kOwAddressPrefix) != 0)
        return false;
    run.state.ReplyText = reply.substr(kOwAddressPrefix.size());
    // A sensor silent past its deadline may still answer later; the rest of this search's readings wait for
    // the next search rather than risk taking that answer for their own.
    bool reading = family == kOwSensorFamily;
    const std::vector<OwAddress> listed = ParseOwAddressList(run.state.ReplyText);
    for (const OwAddress& address : listed) {
        TOWDevice& device = Found(run, address, family, listed);
        // Once one read gets no reply, reading stays false. The remaining listed sensors are then
        // only recorded in this search, not read.
        if (reading) reading = ReadTemperature(run, device);
    }
    return true;
}

void ShowIButtons(PollRun& run) {
    std::vector<std::string> announced;
    for (TOWDevice& device : run.state.OwDevices) {
        if (device.Family != kOwIButtonFamily) continue;
        // Only key records lose their mark here. Their addresses are announced in list order.
        if (device.Fresh) announced.push_back(device.Address);
        device.Fresh = false;
    }
    if (!announced.empty()) run.Show(IButtonsView(announced));
}

void ShowOwTemps(PollRun& run) {
    std::vector<OwSensorShown> sensors;
    for (const TOWDevice& device : run.state.OwDevices) {
        if (device.Family == kOwSensorFamily)
            sensors.push_back({device.ShownAddress, device.Reading, device.Fresh});
    }
    // The slot address edits are read from the screen at display time. A sensor that an earlier
    // view placed in a free slot is therefore found in that slot again.
    run.Show(OwTempsView(sensors, ReadOwSlotAddresses(run.display.screen())));
    for (TOWDevice& device : run.state.OwDevices) device.Fresh = false;
}

bool ReadOwConfig(PollRun& run) {
    std::array<std::uint8_t, kFrameBufferSize> buffer{};
    if (!run.port.FramedRequest(buffer.data(), kOwConfigCommand, kOwConfigLength, 0)) return false;
    std::copy_n(buffer.begin() + kFrameHeaderLength, kOwConfigLength, run.state.OwConfigRecord.begin());
    // OwConfigRecord is filled before the display is handed to the window's thread.
    run.synchronize([&run] { ShowOwConfig(run); });
    return true;
}

void ShowOwConfig(PollRun& run) {
    run.Show(OwConfigView(run.state.OwConfigRecord));
}
