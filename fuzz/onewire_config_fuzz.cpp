// The 1-Wire configuration record: the slots' display of a whole record as the step copies it, and the
// record readers on a record of any length.
#include <algorithm>
#include <array>

#include "fuzz_input.h"
#include "groups/onewire/onewire_config.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> any(data, size);
    for (int slot = 0; slot <= onewire::kSlotCount + 1; ++slot) {
        const bool configured = OwSlotConfigured(any, slot);
        const std::string address = OwConfiguredAddress(any, slot);
        FUZZ_CHECK(address.empty() || address.size() == 16);
        if (slot < 1 || slot > onewire::kSlotCount) FUZZ_CHECK(!configured && address.empty());
    }

    std::array<std::uint8_t, kOwConfigLength> record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    const DecodedView view = OwConfigView(record);
    // Each slot shows its number when configured, "Д??" when not.
    for (int slot = 1; slot <= onewire::kSlotCount; ++slot) {
        const auto number =
            std::find_if(view.controls.begin(), view.controls.end(),
                         [&](const ControlView& c) { return c.name == onewire::Number(slot); });
        FUZZ_CHECK(number != view.controls.end() && number->text);
        FUZZ_CHECK((*number->text == QStringLiteral("Д??")) != OwSlotConfigured(record, slot));
    }
    return 0;
}
