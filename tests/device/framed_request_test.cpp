// The framed binary request: pieces out, one read in, checks, retries.
#include <cstring>
#include <ostream>

#include "link_fixture.h"

namespace {

// Command and reply payload length of the configuration record; a full reply is 16 + 476 = 492
// bytes.
constexpr std::uint16_t kConfigCommand = 6;
constexpr std::uint32_t kConfigPayload = 476;

// Reads a little-endian 16-bit header field; Put16 below writes one.
std::uint16_t Get16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
void Put16(std::string& frame, std::size_t at, std::uint16_t value) {
    frame[at] = static_cast<char>(value & 0xFF);
    frame[at + 1] = static_cast<char>(value >> 8);
}

// A well-formed reply frame; totalLength 0 means the frame's own length.
std::string ReplyFrame(std::uint16_t command, const std::string& payload, std::uint16_t totalLength = 0) {
    // The 8-byte signature includes its terminating zero, and resize zero-fills bytes 8 to 15, so
    // the checksum field is still zero when the sum is taken.
    std::string frame("HDRV1.0", 8);
    frame.resize(16);
    // Header layout: total length at 8, header length 16 at 10, command at 12, checksum at 14,
    // payload from 16.
    Put16(frame, 8, totalLength ? totalLength : static_cast<std::uint16_t>(16 + payload.size()));
    Put16(frame, 10, 16);
    Put16(frame, 12, command);
    frame += payload;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.data());
    // Storing the complement makes the whole frame sum to 0xFFFF, the check the request applies to
    // replies.
    Put16(frame, 14,
          static_cast<std::uint16_t>(~FrameChecksum(bytes, static_cast<std::uint16_t>(frame.size()))));
    return frame;
}

// Bytes i * 7 + 3, so that neighbouring positions differ and a shifted or cut copy does not
// compare equal.
std::string Payload(std::size_t n) {
    std::string p(n, '\0');
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>(i * 7 + 3);
    return p;
}

class FramedRequestTest : public LinkTest {
  protected:
    void SetUp() override {
        // The tracker is held open as the poll thread holds it, and the spy is cleared so that
        // Writes holds only this test's frames.
        ConnectAndOpenAsPollThread(tracker);
        spy::Clear();
    }

    // Sets the tracker's reply to frames that begin with the signature.
    void Answer(const std::string& reply) { sim::SetReplyOverride(tracker, "HDRV1.0", {reply}); }

    // The frames the tracker was sent, as written piece by piece.
    std::vector<std::string> Writes() const { return spy::Snapshot().writes; }

    sim::DeviceId tracker = 0;
    std::uint8_t buffer[1024] = {};
};

TEST_F(FramedRequestTest, ConfigurationRecordFromTheTracker) {
    // No reply is set here, so the tracker's own answer to the configuration command is checked.
    ASSERT_TRUE(link.Port().FramedRequest(buffer, kConfigCommand, kConfigPayload, 0));
    EXPECT_EQ(Get16(buffer + 8), 16 + kConfigPayload);
    EXPECT_EQ(Get16(buffer + 12), kConfigCommand);
    EXPECT_EQ(FrameChecksum(buffer, 16 + kConfigPayload), 0xFFFF);
}

TEST_F(FramedRequestTest, HeaderOnlyRequestGoesOutInOnePiece) {
    // The last argument is the request's payload length: 0 sends the 16-byte header alone, while
    // 476 is the reply payload expected back.
    Answer(ReplyFrame(kConfigCommand, Payload(kConfigPayload)));
    ASSERT_TRUE(link.Port().FramedRequest(buffer, kConfigCommand, kConfigPayload, 0));
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    const std::string& frame = writes[0];
    ASSERT_EQ(frame.size(), 16u);
    EXPECT_EQ(frame.substr(0, 8), std::string("HDRV1.0", 8));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.data());
    EXPECT_EQ(Get16(bytes + 8), 16);
    EXPECT_EQ(Get16(bytes + 10), 16);
    EXPECT_EQ(Get16(bytes + 12), kConfigCommand);
    EXPECT_EQ(FrameChecksum(bytes, 16), 0xFFFF);
    // The reply's payload lands in buffer right after its 16-byte header.
    EXPECT_EQ(std::memcmp(buffer + 16, Payload(kConfigPayload).data(), kConfigPayload), 0);
}

TEST_F(FramedRequestTest, LongRequestGoesOutIn64BytePiecesWithItsPayload) {
    Answer(ReplyFrame(9, "ok"));
    const std::string payload = Payload(134);
    std::memcpy(buffer + 16, payload.data(), payload.size());
    // 16 + 134 = 150 bytes go out as pieces of 64, 64 and 22.
    ASSERT_TRUE(link.Port().FramedRequest(buffer, 9, 2, 134));
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].size(), 64u);
    EXPECT_EQ(writes[1].size(), 64u);
    EXPECT_EQ(writes[2].size(), 22u);
    const std::string frame = writes[0] + writes[1] + writes[2];
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.data());
    EXPECT_EQ(Get16(bytes + 8), 150);
    EXPECT_EQ(frame.substr(16), payload);
    EXPECT_EQ(FrameChecksum(bytes, 150), 0xFFFF);
}

TEST_F(FramedRequestTest, OddLengthRequestCarriesAChecksumOverItsPaddedLastByte) {
    Answer(ReplyFrame(9, "ok"));
    std::memcpy(buffer + 16, "\x01\x02\x03\x04\xF5", 5);
    ASSERT_TRUE(link.Port().FramedRequest(buffer, 9, 2, 5));
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    // 16 + 5 = 21 bytes, an odd length: the checksum takes the last byte as the low half of a
    // word.
    ASSERT_EQ(writes[0].size(), 21u);
    EXPECT_EQ(FrameChecksum(reinterpret_cast<const std::uint8_t*>(writes[0].data()), 21), 0xFFFF);
}

struct BadReplyCase {
    const char* name;
    std::string reply;
};

void PrintTo(const BadReplyCase& c, std::ostream* os) {
    *os << c.name;
}

// Counts bits from the lowest bit of the first byte.
std::string FlipBit(std::string frame, std::size_t bit) {
    frame[bit / 8] = static_cast<char>(frame[bit / 8] ^ (1 << (bit % 8)));
    return frame;
}

std::string WithField(std::string frame, std::size_t at, std::uint16_t value) {
    Put16(frame, at, value);
    // Keep the checksum right, so that only the field is wrong.
    Put16(frame, 14, 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.data());
    Put16(frame, 14,
          static_cast<std::uint16_t>(~FrameChecksum(bytes, static_cast<std::uint16_t>(frame.size()))));
    return frame;
}

// Built once at static initialisation; every bad case starts from this reply.
const std::string kGood = ReplyFrame(kConfigCommand, Payload(kConfigPayload));

class FramedRequestBadReply : public FramedRequestTest, public ::testing::WithParamInterface<BadReplyCase> {};

// A malformed reply fails on the first attempt; only a silent or wrong-sized reply is retried, as
// the tests further down show.
TEST_P(FramedRequestBadReply, FailsAtOnceWithoutAnotherAttempt) {
    Answer(GetParam().reply);
    EXPECT_FALSE(link.Port().FramedRequest(buffer, kConfigCommand, kConfigPayload, 0));
    EXPECT_EQ(Writes().size(), 1u) << "one attempt";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FramedRequestBadReply,
    ::testing::Values(BadReplyCase{"PayloadBitFlipped", FlipBit(kGood, 16 * 8 + 100)},
                      BadReplyCase{"HeaderBitFlipped", FlipBit(kGood, 3)},
                      BadReplyCase{"ChecksumBitFlipped", FlipBit(kGood, 14 * 8 + 15)},
                      BadReplyCase{"WrongCommand", WithField(kGood, 12, 7)},
                      BadReplyCase{"WrongHeaderLength", WithField(kGood, 10, 17)},
                      BadReplyCase{"ShorterLengthField", WithField(kGood, 8, 16 + kConfigPayload - 2)},
                      BadReplyCase{"Refusal", ReplyFrame(192, std::string(4, '\0'))}),
    [](const ::testing::TestParamInfo<BadReplyCase>& info) { return std::string(info.param.name); });

TEST_F(FramedRequestTest, BitFlipsAcrossTheWholeReplyFail) {
    // The signature is not compared, but the checksum covers it like every other byte.
    for (std::size_t bit = 0; bit < kGood.size() * 8; bit += 97) {
        // With a step of 97, about 41 flips fall at varying places within their bytes, the
        // signature's bytes included.
        Answer(FlipBit(kGood, bit));
        EXPECT_FALSE(link.Port().FramedRequest(buffer, kConfigCommand, kConfigPayload, 0)) << "bit " << bit;
    }
}

TEST_F(FramedRequestTest, OverLongFrameIsDrainedAndFails) {
    const std::string extra = "EXTRA_BYTES";
    // The length field claims 492 + 11 = 503 bytes, and the 11 extra bytes follow the frame.
    Answer(WithField(kGood, 8, static_cast<std::uint16_t>(kGood.size() + extra.size())) + extra);
    EXPECT_FALSE(link.Port().FramedRequest(buffer, kConfigCommand, kConfigPayload, 0));
    const spy::Record record = spy::Snapshot();
    // The first read takes the 492 expected bytes, and the second drains the 11 that the length
    // field announced beyond them.
    ASSERT_EQ(record.reads.size(), 2u);
    EXPECT_EQ(record.reads[1], extra.size());
    // Nothing of it is left for the next command.
    char rest[64];
    std::uint32_t received = 0;
    // No byte within 100 ms shows that the drain left nothing behind.
    EXPECT_EQ(link.Port().ReadReply(rest, sizeof rest, received, 100), 0u);
}

TEST_F(FramedRequestTest, SilentTrackerGetsEightAttempts) {
    sim::Fault silence;
    silence.kind = sim::FaultKind::Silence;
    silence.command = "HDRV1.0";
    silence.count = -1;
    sim::InjectFault(tracker, silence);
    // A 50 ms read bound and a 200 ms write bound on the open handle.
    api_.FT_SetTimeouts(link.Port().Handle(), 50, 200);  // a short read bound keeps the test quick
    EXPECT_FALSE(link.Port().FramedRequest(buffer, kConfigCommand, kConfigPayload, 0));
    EXPECT_EQ(Writes().size(), 8u);
    // The tracker's own log shows that the same frame arrived eight times.
    EXPECT_EQ(Count(sim::CommandLog(tracker), std::string(Writes().at(0))), 8);
}

TEST_F(FramedRequestTest, WrongSizedReplyIsRetried) {
    // The first reply carries only 10 payload bytes, 26 in all; it is retried, and the full reply
    // to the second attempt succeeds.
    sim::SetReplyOverride(tracker, "HDRV1.0", {ReplyFrame(kConfigCommand, Payload(10)), kGood});
    api_.FT_SetTimeouts(link.Port().Handle(), 100, 200);
    EXPECT_TRUE(link.Port().FramedRequest(buffer, kConfigCommand, kConfigPayload, 0));
    EXPECT_EQ(Writes().size(), 2u);
}

TEST_F(FramedRequestTest, RetrySendsTheSameFrameWithItsPayload) {
    sim::SetReplyOverride(tracker, "HDRV1.0", {"", ReplyFrame(9, "ok")});  // the first attempt gets no answer
    api_.FT_SetTimeouts(link.Port().Handle(), 100, 200);
    const std::string payload = Payload(20);
    std::memcpy(buffer + 16, payload.data(), payload.size());
    ASSERT_TRUE(link.Port().FramedRequest(buffer, 9, 2, 20));
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    // The retry resends the first attempt's frame byte for byte, payload included.
    EXPECT_EQ(writes[1], writes[0]);
    EXPECT_EQ(writes[0].substr(16), payload);
    // 16 + 20 = 36 bytes.
    EXPECT_EQ(FrameChecksum(reinterpret_cast<const std::uint8_t*>(writes[1].data()), 36), 0xFFFF);
    // The 18-byte reply, 16 header bytes and the two payload bytes, is copied to the start of
    // buffer.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), 18), ReplyFrame(9, "ok")) << "the reply";
}

TEST_F(FramedRequestTest, LengthsThatDoNotFitTheHeaderAreNotSent) {
    // A reply payload of 0x10000 does not fit a 16-bit field, and neither does a request of 16 +
    // 0xFFF1 = 0x10001 bytes, so neither is written.
    EXPECT_FALSE(link.Port().FramedRequest(buffer, kConfigCommand, 0x10000, 0));
    EXPECT_FALSE(link.Port().FramedRequest(buffer, kConfigCommand, 0, 0xFFF0 + 1));
    EXPECT_TRUE(Writes().empty());
}

}  // namespace
