/*
 * Builds the tracker's binary frames: BuildFrame lays out the header fields and payload, then
 * stores the complement of FrameSum so that summing the finished frame gives 0xFFFF.
 */
#include "core/frame.h"

#include <cstring>

namespace sim {

std::uint16_t FrameSum(const std::uint8_t* bytes, std::size_t length) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 1 < length; i += 2) {
        sum += static_cast<std::uint32_t>(bytes[i]) | (static_cast<std::uint32_t>(bytes[i + 1]) << 8);
        // End-around carry: 0xFFFF + 0x0002 = 0x10001 folds to 0x0002.
        if (sum > 0xFFFF) sum = (sum & 0xFFFF) + 1;
    }
    // An odd last byte is added as the low byte of a word whose high byte is zero.
    if (i < length) {
        sum += bytes[i];
        if (sum > 0xFFFF) sum = (sum & 0xFFFF) + 1;
    }
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t ReadLe16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

namespace {
void WriteLe16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
}  // namespace

std::vector<std::uint8_t> BuildFrame(std::uint16_t command, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> frame(kFrameHeaderLength + payload.size(), 0);
    std::memcpy(frame.data(), "HDRV1.0", 8);  // with its terminating zero
    WriteLe16(&frame[8], static_cast<std::uint16_t>(frame.size()));
    WriteLe16(&frame[10], kFrameHeaderLength);
    WriteLe16(&frame[12], command);
    if (!payload.empty()) std::memcpy(frame.data() + kFrameHeaderLength, payload.data(), payload.size());
    // The checksum field is still zero here; since sum + ~sum = 0xFFFF, the whole frame then sums
    // to 0xFFFF.
    const std::uint16_t sum = FrameSum(frame.data(), frame.size());
    WriteLe16(&frame[14], static_cast<std::uint16_t>(~sum));
    return frame;
}

}  // namespace sim
