#pragma once
// Records the poll thread keeps for the groups between requests. The 1-Wire and CAN groups own their
// content; until those groups are built the records carry only their freshness mark.

#include <cstdint>

// A 1-Wire device found by a search (filled in by the 1-Wire group).
struct TOWDevice {
    bool Fresh = false;  // set by the request, cleared by the display
};

// A CAN identifier seen in a CAN reply (filled in by the CAN group).
struct TCANId_V3 {
    std::uint32_t Identifier = 0;
    std::uint32_t DataA = 0;
    std::uint32_t DataB = 0;
    bool Fresh = false;  // set by the request, cleared by the display
};
