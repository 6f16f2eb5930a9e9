// The 1-Wire parsers and decoders: a search reply of eight sensors, a temperature reply, the configuration
// record and the slots' display.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "groups/onewire/onewire_config.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_reply.h"

namespace {

// Eight sensors, as many as there are slots.
std::string EightSensorSearch() {
    std::string text;
    for (int n = 0; n < 8; ++n) {
        char entry[32];
        // Each entry is 24 characters, so the 32-byte buffer holds it with its terminator; sensor
        // n differs only in its second byte (0x10 + n) and last byte (0xD0 + n), so n = 0 gives
        // "28:10:9A:2E:81:36:BA:D0;" and n = 7 gives "28:17:9A:2E:81:36:BA:D7;".
        std::snprintf(entry, sizeof entry, "28:%02X:9A:2E:81:36:BA:%02X;", 0x10 + n, 0xD0 + n);
        text += entry;
    }
    return text;
}

// Slots 1 to 6 configured with addresses of the search above.
std::vector<std::uint8_t> ConfigRecord() {
    // Zero-filled, so slots 7 and 8 keep no flag and no address.
    std::vector<std::uint8_t> record(kOwConfigLength, 0);
    std::uint32_t flags = 0;
    for (int slot = 1; slot <= 6; ++slot) {
        // Slot s sets bit s + 1: slots 1 to 6 set bits 2 to 7, so flags ends as 0xFC.
        flags |= 1u << (slot + 1);
        const std::array<std::uint8_t, 8> address{
            0x28, static_cast<std::uint8_t>(0x10 + slot - 1), 0x9A, 0x2E, 0x81, 0x36,
            0xBA, static_cast<std::uint8_t>(0xD0 + slot - 1)};
        // Slot s takes bytes 12 + 8(s - 1) onward, built from the same bytes as search entry s -
        // 1; slot 6 ends at byte 59, so kOwConfigLength must be at least 60.
        std::copy(address.begin(), address.end(), record.begin() + 12 + 8 * (slot - 1));
    }
    // The flags go into bytes 0 to 3, lowest byte first: byte 0 is 0xFC and the other three stay
    // 0.
    for (int i = 0; i < 4; ++i)
        record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(flags >> (8 * i));
    return record;
}

void OwSearchParse(benchmark::State& state) {
    const std::string text = EightSensorSearch();
    // DoNotOptimize keeps the parsed list from being discarded as unused.
    for (auto _ : state) benchmark::DoNotOptimize(ParseOwAddressList(text));
}
BENCHMARK(OwSearchParse);

void OwTemperatureParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseOwTemperature("1WARE_TEMP:1217;"));
}
BENCHMARK(OwTemperatureParse);

void OwConfigRecordRead(benchmark::State& state) {
    const std::vector<std::uint8_t> record = ConfigRecord();
    for (auto _ : state) {
        // All eight slots are read, so the two unconfigured slots are timed along with the six
        // configured ones.
        for (int slot = 1; slot <= 8; ++slot) {
            benchmark::DoNotOptimize(OwSlotConfigured(record, slot));
            benchmark::DoNotOptimize(OwConfiguredAddress(record, slot));
        }
    }
}
BENCHMARK(OwConfigRecordRead);

void OwConfigDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> record = ConfigRecord();
    for (auto _ : state) benchmark::DoNotOptimize(OwConfigView(record));
}
BENCHMARK(OwConfigDecode);

// Eight fresh sensors, six of them in configured slots: the others take the free slots.
void OwTempsDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> record = ConfigRecord();
    OwSlotAddresses shownSlots;
    // Only slots 1 to 6 get an address; slots 7 and 8 stay empty for the last two sensors to take.
    for (int slot = 1; slot <= 6; ++slot)
        shownSlots[static_cast<std::size_t>(slot - 1)] =
            QString::fromStdString(OwConfiguredAddress(record, slot));
    std::vector<OwSensorShown> sensors;
    for (const OwAddress& address : ParseOwAddressList(EightSensorSearch()))
        sensors.push_back({address.shown, 1217, true});
    for (auto _ : state) benchmark::DoNotOptimize(OwTempsView(sensors, shownSlots));
}
BENCHMARK(OwTempsDecode);

void IButtonsDecode(benchmark::State& state) {
    // A single key.
    const std::vector<std::string> keys{"015F4E3D2C1B0A37"};
    for (auto _ : state) benchmark::DoNotOptimize(IButtonsView(keys));
}
BENCHMARK(IButtonsDecode);

}  // namespace
