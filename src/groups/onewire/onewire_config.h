#pragma once
// The tracker's 1-Wire configuration record (476 bytes, read by the framed request with command 6): which
// sensor slots have a configured sensor, and its address. Pure.

#include <cstdint>
#include <span>
#include <string>

inline constexpr std::uint16_t kOwConfigCommand = 6;
inline constexpr std::size_t kOwConfigLength = 476;

// Slot n (1..8) has a configured sensor: bit n + 1 of the flag word (bytes 0..3, least significant first).
bool OwSlotConfigured(std::span<const std::uint8_t> record, int slot);

// The address configured for slot n (bytes 12 + 8 * (n - 1), as an address reply lists them), "%02X" each
// and the last byte first: the form the slots show. Empty when the record is too short to hold it.
std::string OwConfiguredAddress(std::span<const std::uint8_t> record, int slot);
