/*
 * Pins down FrameChecksum as a ones' complement sum of little-endian 16-bit words with end-around
 * carry, an odd last byte counting as a low byte. It also shows that storing the complement in
 * bytes 14 and 15 makes a whole frame sum to 0xFFFF, so a single flipped bit is caught.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "device/device_link.h"

namespace {

TEST(FrameChecksum, SumsLittleEndianWordsWithEndAroundCarry) {
    const std::uint8_t words[] = {0x01, 0x00, 0x02, 0x00};
    EXPECT_EQ(FrameChecksum(words, 4), 0x0003);
    const std::uint8_t carry[] = {0xFF, 0xFF, 0x02, 0x00};  // 0xFFFF + 2 carries out: 0x0001 + 1
    EXPECT_EQ(FrameChecksum(carry, 4), 0x0002);
    const std::uint8_t order[] = {0x34, 0x12};
    EXPECT_EQ(FrameChecksum(order, 2), 0x1234);
    EXPECT_EQ(FrameChecksum(order, 0), 0x0000);
}

TEST(FrameChecksum, OddLastByteIsTheLowByteOfAWord) {
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03};
    // 0x0201 + 0x0003 = 0x0204: the trailing 0x03 gets a zero high byte.
    EXPECT_EQ(FrameChecksum(bytes, 3), 0x0201 + 0x0003);
    const std::uint8_t single[] = {0xAB};
    EXPECT_EQ(FrameChecksum(single, 1), 0x00AB);
}

TEST(FrameChecksum, StoredComplementMakesTheWholeFrameSumToAllOnes) {
    std::vector<std::uint8_t> frame(33);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // The checksum field is zeroed before summing so that it does not count itself.
    frame[14] = frame[15] = 0;
    const auto sum = static_cast<std::uint16_t>(~FrameChecksum(frame.data(), 33));
    frame[14] = static_cast<std::uint8_t>(sum & 0xFF);
    frame[15] = static_cast<std::uint8_t>(sum >> 8);
    EXPECT_EQ(FrameChecksum(frame.data(), 33), 0xFFFF);
    // Each of the 264 bits is flipped in turn on a fresh copy.
    for (std::size_t bit = 0; bit < frame.size() * 8; ++bit) {
        auto flipped = frame;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        EXPECT_NE(FrameChecksum(flipped.data(), 33), 0xFFFF) << "bit " << bit;
    }
}

}  // namespace
