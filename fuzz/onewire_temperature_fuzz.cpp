// A 1-Wire temperature reply as received, read as the search step reads it, and the slot it shows in.
#include "fuzz_input.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_reply.h"
#include "replay/replay_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply = fuzz::Text(data, size);
    if (reply.size() < kOwTemperatureMinReplyLength) return 0;
    const auto reading = ParseOwTemperature(reply);
    if (!reading || *reading == 0) return 0;  // no reading: the sensor keeps its last one
    (void)OwDegrees(*reading);

    ReplayScreen screen(nullptr);
    const std::vector<OwSensorShown> sensors = {{"0000000000000028", *reading, true}};
    screen.Show(OwTempsView(sensors, ReadOwSlotAddresses(screen)));
    FUZZ_CHECK(screen.Text(onewire::Address(1)) == QStringLiteral("0000000000000028"));
    FUZZ_CHECK(screen.Text(onewire::Temperature(1)).startsWith(QStringLiteral("Темп.: ")));
    return 0;
}
