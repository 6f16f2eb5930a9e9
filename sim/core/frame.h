#pragma once
// The tracker's binary frames: "HDRV1.0" header of 16 bytes, little-endian fields, 16-bit checksum.

#include <cstdint>
#include <vector>

namespace sim {

inline constexpr std::uint16_t kFrameHeaderLength = 16;
inline constexpr std::uint16_t kCommandReadOwConfig = 6;
inline constexpr std::uint16_t kCommandError = 192;
inline constexpr std::size_t kOwConfigRecordSize = 476;

// RFC 1071 sum over little-endian words with end-around carry (the sum, not its complement).
std::uint16_t FrameSum(const std::uint8_t* bytes, std::size_t length);

std::uint16_t ReadLe16(const std::uint8_t* bytes);

// A complete frame whose checksum field makes the sum over the whole frame 0xFFFF.
std::vector<std::uint8_t> BuildFrame(std::uint16_t command, const std::vector<std::uint8_t>& payload);

}  // namespace sim
