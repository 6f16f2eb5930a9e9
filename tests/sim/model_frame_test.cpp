// The framed configuration request as the tracker answers it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/frame.h"
#include "core/tracker_model.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A request frame built by hand, independently of the simulator's own frame builder.
std::string Request(std::uint16_t command, const Bytes& payload = {}) {
    // Layout: bytes 0-6 "HDRV1.0" with byte 7 left zero, 8-9 total length, 10-11 header length 16,
    // 12-13 command, 14-15 checksum, all little-endian, then the payload. Request(6) is 16 bytes
    // with length bytes 0x10,0x00.
    std::string f(16 + payload.size(), '\0');
    std::memcpy(f.data(), "HDRV1.0", 7);
    const std::uint16_t total = static_cast<std::uint16_t>(f.size());
    f[8] = static_cast<char>(total & 0xFF);
    f[9] = static_cast<char>(total >> 8);
    f[10] = 16;
    f[12] = static_cast<char>(command & 0xFF);
    f[13] = static_cast<char>(command >> 8);
    if (!payload.empty()) std::memcpy(f.data() + 16, payload.data(), payload.size());
    std::uint32_t sum = 0;
    // The checksum is computed while bytes 14-15 are still zero. It adds little-endian 16-bit
    // words and folds each carry back in at once, so sum never exceeds 0x1FFFE.
    for (std::size_t i = 0; i < f.size(); i += 2) {
        const std::uint32_t lo = static_cast<std::uint8_t>(f[i]);
        const std::uint32_t hi = i + 1 < f.size() ? static_cast<std::uint8_t>(f[i + 1]) : 0;
        sum += lo | (hi << 8);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    // Storing the complement makes the same sum over the finished frame come to 0xFFFF, which the
    // tests below check through SumOf.
    const std::uint16_t check = static_cast<std::uint16_t>(~sum);
    f[14] = static_cast<char>(check & 0xFF);
    f[15] = static_cast<char>(check >> 8);
    return f;
}

// Reads a little-endian 16-bit value at at and at + 1; the caller must keep at + 1 inside the
// string.
std::uint16_t Le16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) |
                                      (static_cast<std::uint8_t>(s[at + 1]) << 8));
}

std::uint16_t SumOf(const std::string& s) {
    return sim::FrameSum(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST(ModelFrame, ChecksumRuleMatchesTheInternetChecksum) {
    // Odd length: the last byte is a word with a zero high byte.
    const std::uint8_t odd[] = {0x01, 0x02, 0x03};
    // With an odd length, 0x03 becomes the word 0x0003, so the sum is 0x0201 + 0x0003 = 0x0204.
    EXPECT_EQ(sim::FrameSum(odd, 3), 0x0201 + 0x0003);
    // End-around carry.
    const std::uint8_t carry[] = {0xFF, 0xFF, 0x02, 0x00};
    // 0xFFFF + 0x0002 = 0x10001; folding the carry gives 0x0001 + 0x0001 = 0x0002.
    EXPECT_EQ(sim::FrameSum(carry, 4), 0x0002);
}

TEST(ModelFrame, CommandSixReturnsTheRecordInACorrectFrame) {
    sim::TrackerModel model(sim::TrackerConfig{});
    std::vector<std::uint8_t> record(476);
    // i * 7 + 3 wraps modulo 256 and gives distinct neighbouring bytes, so a shifted or truncated
    // copy in the reply would fail the memcmp.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 7 + 3);
    model.SetOwConfigRecord(record);

    const auto exchanges = model.Receive(Request(6), 0);
    ASSERT_EQ(exchanges.size(), 1u);
    ASSERT_TRUE(exchanges[0].reply);
    const std::string& reply = *exchanges[0].reply;
    // The reply is the 16-byte header plus the 476-byte record, 492 bytes in all.
    ASSERT_EQ(reply.size(), 16u + 476u);
    EXPECT_EQ(std::memcmp(reply.data(), "HDRV1.0\0", 8), 0);
    EXPECT_EQ(Le16(reply, 8), 16 + 476);
    EXPECT_EQ(Le16(reply, 10), 16);
    EXPECT_EQ(Le16(reply, 12), 6);
    EXPECT_EQ(SumOf(reply), 0xFFFF);
    EXPECT_EQ(std::memcmp(reply.data() + 16, record.data(), 476), 0);
    // Any one flipped bit breaks the sum.
    std::string flipped = reply;
    // Byte 200 lies in the payload. Flipping one bit changes one word by 0x10 or 0x1000, which the
    // one's-complement sum cannot cancel.
    flipped[200] = static_cast<char>(flipped[200] ^ 0x10);
    EXPECT_NE(SumOf(flipped), 0xFFFF);
}

TEST(ModelFrame, DefaultRecordConfiguresTwoSlots) {
    sim::TrackerModel model(sim::TrackerConfig{});
    const auto& record = model.OwConfigRecord();
    ASSERT_EQ(record.size(), 476u);
    // The first four record bytes form a little-endian flag word. Slot s uses bit s + 1, and its
    // 8-byte address starts at 4 + 8s: slot 1 at 12, slot 3 at 28, slot 2 at 20 stays zero.
    const std::uint32_t flags =
        record[0] | (record[1] << 8) | (record[2] << 16) | (static_cast<std::uint32_t>(record[3]) << 24);
    EXPECT_EQ(flags, (1u << 2) | (1u << 4));  // slots 1 and 3
    EXPECT_EQ(record[12], 0x28);
    EXPECT_EQ(record[28], 0x28);
    EXPECT_EQ(record[20], 0x00);
}

TEST(ModelFrame, SlotSetterWritesFlagAndAddress) {
    sim::TrackerModel model(sim::TrackerConfig{});
    // The record is emptied first, so the flag bytes read below reflect slot 8 alone.
    model.SetOwConfigRecord({});
    // Slot 8 sets bit 9, which is bit 1 of byte 1 (0x02). Its address fills bytes 4 + 64 = 68
    // through 75.
    model.SetOwConfigSlot(8, sim::OneWireAddress{0x28, 1, 2, 3, 4, 5, 6, 7});
    const auto& record = model.OwConfigRecord();
    EXPECT_EQ(record[1], 0x02);  // bit 9
    EXPECT_EQ(record[68], 0x28);
    EXPECT_EQ(record[75], 7);
    model.SetOwConfigSlot(8, std::nullopt);
    EXPECT_EQ(model.OwConfigRecord()[1], 0x00);
}

TEST(ModelFrame, RequestArrivingInPiecesIsAssembledByItsLength) {
    sim::TrackerModel model(sim::TrackerConfig{});
    const std::string request = Request(6);
    // The first 6 bytes do not even hold the length field, and 11 bytes still fall short of 16.
    // The model buffers both pieces and answers only once the length in bytes 8-9 is reached.
    EXPECT_TRUE(model.Receive(request.substr(0, 6), 0).empty());
    EXPECT_TRUE(model.Receive(request.substr(6, 5), 1).empty());
    const auto exchanges = model.Receive(request.substr(11), 2);
    ASSERT_EQ(exchanges.size(), 1u);
    // The exchange's command is the whole reassembled frame, not the last piece.
    EXPECT_EQ(exchanges[0].command, request);
    ASSERT_TRUE(exchanges[0].reply);
    EXPECT_EQ(exchanges[0].reply->size(), 492u);

    // A longer request (a payload of 134 bytes) comes in pieces of 64, 64 and 22.
    const std::string longer = Request(6, Bytes(134, 0x55));
    EXPECT_TRUE(model.Receive(longer.substr(0, 64), 10).empty());
    EXPECT_TRUE(model.Receive(longer.substr(64, 64), 12).empty());
    const auto last = model.Receive(longer.substr(128), 14);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].command.size(), 150u);
    ASSERT_TRUE(last[0].reply);
    // 192 is the command of the error frame, the same one the malformed requests below receive.
    EXPECT_EQ(Le16(*last[0].reply, 12), 192);  // command 6 takes no payload
}

TEST(ModelFrame, BadRequestsGetTheTwentyByteErrorFrame) {
    sim::TrackerModel model(sim::TrackerConfig{});
    std::string badSum = Request(6);
    // Flipping the low bit of the stored checksum leaves the frame's own sum one off 0xFFFF.
    badSum[14] = static_cast<char>(badSum[14] ^ 0x01);
    // Request(7) carries a correct sum but a command the model does not serve.
    const std::vector<std::string> bad = {badSum, Request(7)};
    for (const std::string& request : bad) {
        const auto exchanges = model.Receive(request, 0);
        ASSERT_EQ(exchanges.size(), 1u);
        ASSERT_TRUE(exchanges[0].reply);
        const std::string& reply = *exchanges[0].reply;
        // The error frame is the 16-byte header plus 4 payload bytes, itself correctly summed.
        ASSERT_EQ(reply.size(), 20u);
        EXPECT_EQ(Le16(reply, 8), 20);
        EXPECT_EQ(Le16(reply, 10), 16);
        EXPECT_EQ(Le16(reply, 12), 192);
        EXPECT_EQ(SumOf(reply), 0xFFFF);
    }
    // Afterwards a good request is answered again.
    const auto good = model.Receive(Request(6), 5);
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good[0].reply->size(), 492u);
}

TEST(ModelFrame, StalePartialFrameIsDropped) {
    sim::TrackerModel model(sim::TrackerConfig{});
    const std::string request = Request(6);
    // 12 bytes include the length field (16) but not the whole frame, so the model keeps waiting.
    EXPECT_TRUE(model.Receive(request.substr(0, 12), 0).empty());
    // Seconds later an ASCII command arrives: the broken frame is given up and the command answered.
    const auto exchanges = model.Receive("START_TEST", 5000);
    // The first exchange is the abandoned partial frame, with no reply; the second is the ASCII
    // command.
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_FALSE(exchanges[0].reply);
    EXPECT_EQ(exchanges[1].reply.value_or(""), "TEST_STARTED");
}

TEST(ModelFrame, OldFirmwareDoesNotAnswerFrames) {
    sim::TrackerConfig config;
    config.firmwareMinor = 4;
    sim::TrackerModel model(config);
    const auto exchanges = model.Receive(Request(6), 0);
    ASSERT_EQ(exchanges.size(), 1u);
    // With firmware minor 4 the frame is still taken in as one exchange but gets no reply.
    EXPECT_FALSE(exchanges[0].reply);
}

}  // namespace
