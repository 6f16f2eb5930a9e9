#pragma once
// What the 1-Wire slots and the iButton memo show. Pure: the devices found and what the slots show now in,
// a view out.

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/decoded_view.h"
#include "base/screen.h"
#include "groups/onewire/onewire_names.h"

// A temperature sensor as the slots see it.
struct OwSensorShown {
    std::string shownAddress;  // the address, last listed byte first
    std::int32_t reading = 0;  // last accepted reading; 0: none
    bool fresh = false;        // a reading was accepted since the last display
};

// The address edits of slots 1..8, as shown.
using OwSlotAddresses = std::array<QString, onewire::kSlotCount>;
OwSlotAddresses ReadOwSlotAddresses(const ScreenReader& screen);

// Each sensor in every slot whose address it is: "Темп.: %d °" in the normal colour with a fresh reading,
// else "Темп.: ?? °" in red. A sensor in no slot takes the first free one (address edit empty): its address
// and the same text there, the colour left as it is. Lights the eight indicators.
DecodedView OwTempsView(const std::vector<OwSensorShown>& sensors, const OwSlotAddresses& slotAddresses);

// A line "Считан iButton: <address>" in the memo for each key address given.
DecodedView IButtonsView(const std::vector<std::string>& addresses);

// The configuration record's slots: each temperature "Темп.: -- °"; a configured slot its address and number
// (Д1..Д8), the others an empty address and "Д??".
DecodedView OwConfigView(std::span<const std::uint8_t> record);

// Slot n's temperature "Темп.: -- °" (a double-click on the slot).
DecodedView OwSlotBlankView(int slot);

// The eight indicators red, unstamped: a temperature search has begun.
DecodedView OwSearchStartView();

// The group's part of the display reset.
DecodedView OneWireResetView();
