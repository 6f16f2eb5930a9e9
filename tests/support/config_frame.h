/*
 * Builds the frame as a byte string: the 8-byte tag with its terminating NUL, then little-endian
 * 16-bit fields at offset 8 (whole length), 10 (header size 16), 12 (command 6) and 14 (checksum),
 * followed by the record.
 */
#pragma once
// The tracker's reply frame to the 1-Wire configuration request (command 6), holding the record given, with a
// correct checksum.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "device/tracker_port.h"
#include "poll/poll_state.h"

inline std::string ConfigFrame(const std::array<std::uint8_t, kOwConfigRecordSize>& record) {
    std::vector<std::uint8_t> frame(16 + record.size(), 0);
    std::memcpy(frame.data(), "HDRV1.0", 8);
    const auto put = [&](std::size_t at, std::uint16_t value) {
        frame[at] = static_cast<std::uint8_t>(value & 0xFF);
        frame[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    put(8, static_cast<std::uint16_t>(frame.size()));
    put(10, 16);
    put(12, 6);
    std::copy(record.begin(), record.end(), frame.begin() + 16);
    // Written last, so that FrameChecksum runs over the finished frame while bytes 14 and 15 are
    // still zero; the field holds the complement of that sum.
    put(14,
        static_cast<std::uint16_t>(~FrameChecksum(frame.data(), static_cast<std::uint16_t>(frame.size()))));
    return std::string(frame.begin(), frame.end());
}
