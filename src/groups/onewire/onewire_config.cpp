/*
 * Reads the 1-Wire configuration record. A little-endian flag word at its start marks which of the
 * eight slots are configured, and eight-byte addresses follow from offset 12.
 */
#include "groups/onewire/onewire_config.h"

#include <cstdio>

namespace {

constexpr std::size_t kFlagWordLength = 4;
constexpr std::size_t kFirstAddressAt = 12;
constexpr std::size_t kAddressLength = 8;

}  // namespace

bool OwSlotConfigured(std::span<const std::uint8_t> record, int slot) {
    if (record.size() < kFlagWordLength || slot < 1 || slot > 8) return false;
    std::uint32_t flags = 0;
    // Bytes 0..3 are joined least significant first: 01 02 00 00 gives 0x0201.
    for (std::size_t i = 0; i < kFlagWordLength; ++i) flags |= std::uint32_t{record[i]} << (8 * i);
    // Slot 1 is bit 2 and slot 8 is bit 9; flags 0x0004 configure slot 1 only.
    return (flags >> (slot + 1)) & 1u;
}

std::string OwConfiguredAddress(std::span<const std::uint8_t> record, int slot) {
    if (slot < 1 || slot > 8) return {};
    // Slot 3 starts at 12 + 8 * 2 = 28 and runs to byte 35.
    const std::size_t at = kFirstAddressAt + kAddressLength * static_cast<std::size_t>(slot - 1);
    if (record.size() < at + kAddressLength) return {};
    std::string text;
    char digits[3];
    // i counts from 7 down to 0, so the last byte is printed first, giving sixteen upper-case hex
    // digits.
    for (std::size_t i = kAddressLength; i-- > 0;) {
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(record[at + i]));
        text += digits;
    }
    return text;
}
