// The replay port answers each command from the recording, as the tracker's bytes came in.
#include "replay/replay_port.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/test_clocks.h"

namespace {

// Each entry holds a time in ms, the command, the recorded reply and its line. B's reply is empty,
// and C's reply, at ten bytes, does not fit a 4-byte buffer.
class ReplayPortTest : public ::testing::Test {
  protected:
    std::vector<SessionEntry> entries = {
        {0, "A", "reply-a", 1},
        {5, "B", "", 2},
        {9, "C", "0123456789", 3},
        {12, "D", "dd", 4},
    };
    ManualClock clock;
    ReplayPort port{entries, clock};
    char buffer[32];
    std::uint32_t received = 0;
};

TEST_F(ReplayPortTest, RepliesInOrderAndSilenceForNone) {
    port.SendCommand("A");
    // 7 is the length of "reply-a"; ReadReply also puts a NUL after the reply.
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 7u);
    EXPECT_EQ(std::string(buffer, 7), "reply-a");
    EXPECT_EQ(buffer[7], '\0');
    port.SendCommand("B");
    // An exchange recorded with no reply reads as silence, but it was asked for, so it is not
    // counted as passed.
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 0u);
    EXPECT_EQ(port.Passed(), 0u);
}

TEST_F(ReplayPortTest, ExchangesNobodyAskedForArePassedOver) {
    // Asking for C skips A and B. Both count as passed, and the position moves past C to 3, so D
    // is next.
    port.SendCommand("C");
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 10u);
    EXPECT_EQ(port.Passed(), 2u);
    EXPECT_EQ(port.Position(), 3u);
    ASSERT_NE(port.Next(), nullptr);
    EXPECT_EQ(port.Next()->command, "D");
}

TEST_F(ReplayPortTest, ACommandNeverRecordedGetsNoAnswerAndMovesNothing) {
    // Z is nowhere in reach, so nothing is skipped and the position stays at the start.
    port.SendCommand("Z");
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 0u);
    EXPECT_EQ(port.Position(), 0u);
}

TEST_F(ReplayPortTest, AReplyTooBigStaysForALargerReadAndPlainReadsTakePieces) {
    port.SendCommand("C");
    // A reply that does not fit the buffer is not cut, and ReadReply returns 0. ReadRaw then takes
    // four bytes, and the remaining six fit the next ReadReply.
    EXPECT_EQ(port.ReadReply(buffer, 4, received, 100), 0u) << "longer than the buffer";
    EXPECT_EQ(port.ReadRaw(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(port.ReadRaw(buffer, 4), 0u);
}

TEST_F(ReplayPortTest, PiecesWrittenBeforeAReadAreOneCommand) {
    // The recorded command holds a NUL, so its length is given. The two writes, 2 and 3 bytes,
    // join into the five bytes recorded, and the reply "ok" is served.
    std::vector<SessionEntry> frames = {{0, std::string("HD\0RV", 5), "ok", 1}};
    ReplayPort framed{frames, clock};
    framed.SendCommand("HD", 2);
    framed.SendCommand(std::string_view("\0RV", 3));
    EXPECT_EQ(framed.ReadRaw(buffer, 8), 2u);
}

// Where the program took stale bytes out of the queue before a request, the request's first write takes the
// recorded line: it is neither served as a reply nor counted as passed over.
TEST(ReplayPortStale, AStaleLineIsTakenByTheNextRequestsFirstWrite) {
    const std::vector<SessionEntry> entries = {
        {0, "1WIRE_SEARCH_40", "1WARE_ADDR:28:01:02:03:04:05:06:07;", 1},
        {1010, "<stale>", "1WARE_TEMP:1264;", 2},
        {1010, "1WIRE_READ_TEMP_2801020304050607;", "1WARE_TEMP:1300;", 3},
    };
    ManualClock clock;
    ReplayPort port{entries, clock};
    char buffer[64];
    std::uint32_t received = 0;
    port.SendCommand("1WIRE_SEARCH_40");
    // 35 is the length of the recorded address reply; the temperature reply after it is 16
    // characters.
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 1500), 35u);
    port.SendCommand("1WIRE_READ_TEMP_2801020304050607;");
    // The request's first write takes the stale line, so the reply served next is the request's
    // own and not the stale temperature.
    EXPECT_EQ(port.StaleTaken(), 1u);
    ASSERT_EQ(port.ReadReply(buffer, sizeof buffer, received, 1000), 16u);
    EXPECT_EQ(std::string(buffer, 16), "1WARE_TEMP:1300;");
    EXPECT_EQ(port.Passed(), 0u);
}

TEST(ReplayPortStale, WithoutStaleLinesNothingIsTaken) {
    const std::vector<SessionEntry> entries = {{0, "A", "a", 1}, {5, "B", "b", 2}};
    ManualClock clock;
    ReplayPort port{entries, clock};
    char buffer[8];
    std::uint32_t received = 0;
    port.SendCommand("A");
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 1u);
    port.SendCommand("B");
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 1u);
    EXPECT_EQ(buffer[0], 'b');
    EXPECT_EQ(port.StaleTaken(), 0u);
}

}  // namespace

namespace {

// Counts what the port takes from it: the look-ahead is bounded whatever the recording's length.
class CountingSource : public EntrySource {
  public:
    explicit CountingSource(std::size_t size) : size_(size) {}
    std::optional<SessionEntry> Next() override {
        if (taken_ >= size_) return std::nullopt;
        ++taken_;
        // Entries are numbered from 1 and all are FILL except the last, LAST, so a search for LAST
        // has to read through the whole source.
        return SessionEntry{taken_, taken_ == size_ ? "LAST" : "FILL", "r", static_cast<int>(taken_)};
    }
    std::size_t taken_ = 0;

  private:
    std::size_t size_;
};

TEST(ReplayPortLookAhead, AnUnrecordedCommandTakesNoMoreThanTheLookAhead) {
    ManualClock clock;
    CountingSource source(100000);
    ReplayPort port(source, clock);
    char buffer[8];
    std::uint32_t received = 0;
    port.SendCommand("NEVER");
    EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 0u);
    // However long the source, a command that is never recorded makes the port read at most
    // kLookAhead entries.
    EXPECT_LE(source.taken_, ReplayPort::kLookAhead);
    EXPECT_EQ(port.Position(), 0u);
    EXPECT_EQ(port.Passed(), 0u);
}

TEST(ReplayPortLookAhead, ACommandWithinReachIsFoundAndOneBeyondIsNot) {
    ManualClock clock;
    char buffer[8];
    std::uint32_t received = 0;
    {
        // With kLookAhead entries, LAST is the last one in reach; reaching it passes over the
        // kLookAhead − 1 FILL entries before it.
        CountingSource source(ReplayPort::kLookAhead);  // LAST is the furthest exchange in reach
        ReplayPort port(source, clock);
        port.SendCommand("LAST");
        EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 1u);
        EXPECT_EQ(port.Passed(), ReplayPort::kLookAhead - 1);
    }
    {
        // One entry more puts LAST out of reach, so it is not found and the position stays at 0.
        CountingSource source(ReplayPort::kLookAhead + 1);
        ReplayPort port(source, clock);
        port.SendCommand("LAST");
        EXPECT_EQ(port.ReadReply(buffer, sizeof buffer, received, 100), 0u);
        EXPECT_EQ(port.Position(), 0u);
    }
}

TEST(ReplayPortLookAhead, TheExchangeServedStaysWhileTheLookAheadMoves) {
    ManualClock clock;
    std::vector<SessionEntry> entries = {{0, "A", "0123456789", 1}, {1, "B", "b", 2}};
    ReplayPort port(entries, clock);
    char buffer[4];
    port.SendCommand("A");
    // The first four bytes of A's reply are read, and A is still being served while Next already
    // shows B. The next ReadRaw goes on with A's bytes from the fifth on.
    EXPECT_EQ(port.ReadRaw(buffer, 4), 4u);
    ASSERT_NE(port.Next(), nullptr);
    EXPECT_EQ(port.Next()->command, "B");
    ASSERT_NE(port.Current(), nullptr);
    EXPECT_EQ(port.Current()->command, "A");
    EXPECT_EQ(port.ReadRaw(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "4567");
}

}  // namespace
