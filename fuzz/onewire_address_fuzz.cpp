// A 1-Wire search reply as received, through the search step's reading of it: the prefix, the address list,
// each device once; then the temperature slots and the iButton memo shown from what it found.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_reply.h"
#include "replay/replay_screen.h"

namespace {

bool HexText(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) &&
                      !std::islower(static_cast<unsigned char>(c));
           });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply = fuzz::Text(data, size);
    if (reply.substr(0, kOwAddressPrefix.size()) != kOwAddressPrefix) return 0;

    std::vector<OwAddress> devices;
    for (const OwAddress& found : ParseOwAddressList(reply.substr(kOwAddressPrefix.size()))) {
        FUZZ_CHECK(HexText(found.address) && HexText(found.shown));
        // The shown form is the listed bytes in reverse order.
        for (std::size_t i = 0; i < 8; ++i)
            FUZZ_CHECK(found.shown.compare(2 * i, 2, found.address, 14 - 2 * i, 2) == 0);
        // Listed again with its colons, the address reads back to itself.
        std::string listed;
        for (std::size_t i = 0; i < 16; i += 2) listed += found.address.substr(i, 2) + (i < 14 ? ":" : ";");
        const auto again = ParseOwAddress(listed);
        FUZZ_CHECK(again && again->address == found.address);
        const bool known = std::any_of(devices.begin(), devices.end(),
                                       [&](const OwAddress& d) { return d.address == found.address; });
        if (!known) devices.push_back(found);
    }

    ReplayScreen screen(nullptr);
    std::vector<OwSensorShown> sensors;
    std::vector<std::string> keys;
    for (const OwAddress& device : devices) {
        sensors.push_back(
            {device.shown, static_cast<std::int32_t>(sensors.size() * 37), sensors.size() % 2 == 0});
        keys.push_back(device.address);
    }
    // Twice: the second display finds the sensors in the slots the first one gave them.
    for (int pass = 0; pass < 2; ++pass) {
        screen.Show(OwTempsView(sensors, ReadOwSlotAddresses(screen)));
        if (sensors.size() > onewire::kSlotCount) continue;
        const OwSlotAddresses shownSlots = ReadOwSlotAddresses(screen);
        for (const OwSensorShown& sensor : sensors) {
            const QString shown = QString::fromStdString(sensor.shownAddress);
            FUZZ_CHECK(std::find(shownSlots.begin(), shownSlots.end(), shown) != shownSlots.end());
        }
    }
    screen.Show(IButtonsView(keys));
    FUZZ_CHECK(static_cast<std::size_t>(screen.MemoLines(onewire::kIButtonMemo).size()) == keys.size());
    return 0;
}
