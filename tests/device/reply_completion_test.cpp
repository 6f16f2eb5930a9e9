// When a reply is whole: the reading rule on a scripted receive queue whose pieces arrive at set times, with
// a clock that moves only when the rule sleeps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "device/reply_reader.h"
#include "support/test_clocks.h"

namespace {

// Pieces that become waiting at their time (ms after the read began); a read takes the oldest first.
class ScriptedQueue : public ReplySource {
  public:
    // Pieces must be listed in order of atMs: Arrived joins them in list order and taken_ is an
    // offset into that join, so a piece listed after one that arrives later would shift bytes
    // already counted as taken.
    struct Piece {
        std::uint32_t atMs;
        std::string bytes;
    };
    ScriptedQueue(const Clock& clock, std::vector<Piece> pieces)
        : clock_(clock), pieces_(std::move(pieces)) {}

    // Counts the look and reports the arrived bytes not yet taken; it never returns an empty
    // optional, so the reader always sees a count here.
    std::optional<std::uint32_t> Waiting() override {
        ++looks;
        return static_cast<std::uint32_t>(Arrived().size() - taken_);
    }
    // Copies at most count bytes from the offset taken_ and moves the offset on. For example, at 3
    // ms with the first 30 bytes of kInputs arrived and count 1024, n is 30; at 19 ms the rest
    // follows.
    std::optional<std::uint32_t> Read(char* buffer, std::uint32_t count) override {
        ++reads;
        const std::string arrived = Arrived();
        const std::size_t n = std::min<std::size_t>(count, arrived.size() - taken_);
        arrived.copy(buffer, n, taken_);
        taken_ += n;
        return static_cast<std::uint32_t>(n);
    }

    // Count the calls to Waiting and Read made during a test.
    int looks = 0;
    int reads = 0;

  private:
    // Rebuilds the arrived bytes on every call, so a piece becomes visible exactly when Now()
    // reaches atMs: a piece at 3 ms shows at Now() == 3.
    std::string Arrived() const {
        std::string bytes;
        for (const Piece& piece : pieces_) {
            if (piece.atMs <= clock_.Now()) bytes += piece.bytes;
        }
        return bytes;
    }

    // Held by reference, so the clock passed in must outlive the queue.
    const Clock& clock_;
    std::vector<Piece> pieces_;
    std::size_t taken_ = 0;
};

// One table row: rule and latencyMs go to the reader, and outcome, reply and waitedLonger are the
// expected result. capacity is the buffer size, 1024 unless a TooLong case sets it smaller.
struct CompletionCase {
    const char* name;
    ReplyRule rule;
    std::uint32_t latencyMs;
    std::vector<ScriptedQueue::Piece> pieces;
    ReplyOutcome outcome;
    std::string reply;
    bool waitedLonger;
    std::uint32_t capacity = 1024;
};

// Lets gtest print a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplyCompletionTable : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(ReplyCompletionTable, TakesTheReplyWholeOrSaysWhyNot) {
    const CompletionCase& c = GetParam();
    ManualClock clock;
    ScriptedQueue queue(clock, c.pieces);
    std::vector<char> buffer(c.capacity);
    // The options are the capacity, a 100 ms deadline, the rule and the latency. The same 100
    // appears in the final bound, so a case whose bytes arrive at 200 ms ends Silent.
    const ReplyRead read =
        ReadWholeReply(queue, clock, buffer.data(), {c.capacity, 100, c.rule, c.latencyMs});
    EXPECT_EQ(read.outcome, c.outcome);
    // Only the first read.length bytes count as the reply; the rest of the buffer is ignored.
    EXPECT_EQ(std::string(buffer.data(), read.length), c.reply);
    EXPECT_EQ(read.waitedLonger, c.waitedLonger);
    // The deadline bounds every wait: the first read may come one look and the settling time after it.
    EXPECT_LE(clock.Now(), 100u + 100u / 20 + kReplySettleMs);
}

// Its only ';' is the final byte, so a piece cut at 30 bytes has no end mark.
const std::string kInputs = "INPUTS_STATE:1,0,0,0,1,0,0,0,315,517,797,181;";
const std::string kSearch = "1WARE_ADDR:28:01:02:03:04:05:06:07;28:11:12:13:14:15:16:17;";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyCompletionTable,
    ::testing::Values(
        CompletionCase{"SemicolonInTheFirstPiece",
                       ReplyEnd::Semicolon,
                       16,
                       {{3, kInputs}},
                       ReplyOutcome::Whole,
                       kInputs,
                       false},
        // The bridge's tail 16 ms after the packet: the 5 ms settle alone would have cut it.
        CompletionCase{"SemicolonInALaterPiece",
                       ReplyEnd::Semicolon,
                       16,
                       {{3, kInputs.substr(0, 30)}, {19, kInputs.substr(30)}},
                       ReplyOutcome::Whole,
                       kInputs,
                       true},
        CompletionCase{"SemicolonNeverComes: cut at the deadline, as it stands",
                       ReplyEnd::Semicolon,
                       16,
                       {{3, "INPUTS_STATE:1,0"}, {40, ",0"}},
                       ReplyOutcome::Cut,
                       "INPUTS_STATE:1,0,0",
                       true},
        // The last entries one latency period after the first: whole once the line has been quiet longer
        // than the timer and the margin.
        CompletionCase{"SearchWhoseLastEntriesComeOneLatencyLater",
                       ReplyEnd::QuietLine,
                       16,
                       {{3, kSearch.substr(0, 35)}, {19, kSearch.substr(35)}},
                       ReplyOutcome::Whole,
                       kSearch,
                       true},
        CompletionCase{
            "SearchAllAtOnce", ReplyEnd::QuietLine, 2, {{3, kSearch}}, ReplyOutcome::Whole, kSearch, false},
        // No end mark: what is there 5 ms after the first bytes, as always.
        CompletionCase{"NoEndMarkTakesTheSettledBytes",
                       ReplyEnd::NoEndMark,
                       16,
                       {{3, "SEARCH_"}, {6, "STARTED"}, {20, "LATE"}},
                       ReplyOutcome::Whole,
                       "SEARCH_STARTED",
                       false},
        // An acknowledgement written a byte at a time: read until it holds as many bytes as its text.
        CompletionCase{"AcknowledgementWrittenSlowly",
                       ReplyRule::Acknowledging("SEARCH_STARTED"),
                       16,
                       {{3, "SEAR"}, {9, "CH_ST"}, {15, "ARTED"}, {40, "LATE"}},
                       ReplyOutcome::Whole,
                       "SEARCH_STARTED",
                       true},
        CompletionCase{"AcknowledgementWithMoreBehindIt",
                       ReplyRule::Acknowledging("SET_OK"),
                       16,
                       {{3, "SET_OK and more"}},
                       ReplyOutcome::Whole,
                       "SET_OK and more",
                       false},
        // Not its beginning: no wait for the deadline, the caller refuses it.
        CompletionCase{"NoAcknowledgement",
                       ReplyRule::Acknowledging("SET_OK"),
                       16,
                       {{3, "NO"}, {30, "!"}},
                       ReplyOutcome::Whole,
                       "NO",
                       false},
        CompletionCase{"AcknowledgementCut: cut at the deadline",
                       ReplyRule::Acknowledging("TEST_STARTED"),
                       16,
                       {{3, "TEST_"}},
                       ReplyOutcome::Cut,
                       "TEST_",
                       true},
        CompletionCase{"NothingWithinTheDeadline",
                       ReplyEnd::Semicolon,
                       16,
                       {{200, kInputs}},
                       ReplyOutcome::Silent,
                       "",
                       false},
        CompletionCase{"TooLongAtTheFirstRead",
                       ReplyEnd::Semicolon,
                       16,
                       {{3, kInputs}},
                       ReplyOutcome::TooLong,
                       "",
                       false,
                       20},
        // The first packet fits, the tail does not: what was read stays in the buffer for the caller to drop.
        CompletionCase{"TooLongWithItsTail",
                       ReplyEnd::Semicolon,
                       16,
                       {{3, kInputs.substr(0, 30)}, {19, kInputs.substr(30)}},
                       ReplyOutcome::TooLong,
                       kInputs.substr(0, 30),
                       false,
                       40}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) {
        // Test names may not contain ':' or spaces, so a name is cut at its first colon; find
        // returns npos when there is none, and substr then keeps the whole name.
        std::string name = info.param.name;
        return name.substr(0, name.find(':'));
    });

// The third argument is how long the line has been quiet, the fourth the latency.
TEST(ReplyCompletion, TheRuleByItself) {
    EXPECT_TRUE(ReplyComplete(ReplyEnd::NoEndMark, "", 0, 16));
    EXPECT_TRUE(ReplyComplete(ReplyEnd::Semicolon, "GPS_STATE:1;", 0, 16));
    // A ';' that is followed by further bytes does not end the reply.
    EXPECT_FALSE(ReplyComplete(ReplyEnd::Semicolon, "GPS_STATE:1;2", 100, 16))
        << "its only \";\" is its last byte";
    EXPECT_FALSE(ReplyComplete(ReplyEnd::Semicolon, "", 100, 16));
    // With a latency of 16, 20 ms of quiet is not enough and 21 is, so the quiet time must exceed
    // the timer and margin together.
    EXPECT_FALSE(ReplyComplete(ReplyEnd::QuietLine, kSearch, 20, 16))
        << "quiet for the timer and margin only";
    EXPECT_TRUE(ReplyComplete(ReplyEnd::QuietLine, kSearch, 21, 16));
    // With a latency of 2, 7 ms of quiet is enough even with no bytes at all.
    EXPECT_TRUE(ReplyComplete(ReplyEnd::QuietLine, "", 7, 2));
    EXPECT_FALSE(ReplyComplete(ReplyRule::Acknowledging("SET_OK"), "SET_", 100, 16));
    EXPECT_TRUE(ReplyComplete(ReplyRule::Acknowledging("SET_OK"), "SET_OK", 0, 16));
    // Complete because "SEX" is no longer a beginning of "SET_OK"; the caller refuses it instead
    // of waiting.
    EXPECT_TRUE(ReplyComplete(ReplyRule::Acknowledging("SET_OK"), "SEX", 0, 16)) << "it cannot become it";
}

// The last piece arrives at 25 ms, so quiet is measured from there; up to 4 ms past the quiet time
// is allowed for the wait's polling step.
TEST(QuietLine, WaitsUntilNothingHasArrivedForTheQuietTimeWithinItsBound) {
    ManualClock clock;
    ScriptedQueue arriving(clock, {{10, "late"}, {25, " reply"}});
    WaitForQuietLine(arriving, clock, kQuietLineMs, 1000);
    EXPECT_GE(clock.Now(), 25u + kQuietLineMs) << "quiet counted from the last byte";
    EXPECT_LE(clock.Now(), 25u + kQuietLineMs + 4);

    ManualClock bounded;
    std::vector<ScriptedQueue::Piece> babble;
    // One byte every 5 ms up to 1000 ms, so only the 100 ms bound passed below can end the wait.
    for (std::uint32_t ms = 0; ms < 1000; ms += 5) babble.push_back({ms, "x"});
    ScriptedQueue talking(bounded, babble);
    WaitForQuietLine(talking, bounded, kQuietLineMs, 100);
    EXPECT_GE(bounded.Now(), 100u);
    EXPECT_LE(bounded.Now(), 104u)
        << "a line that never goes quiet holds the request no longer than its bound";
}

// A drain takes whatever is waiting, up to its limit, and leaves the remainder queued: 9000 bytes
// with a limit of 6000 leave 3000.
TEST(QuietLine, DrainTakesWhatWaitsUpToItsLimit) {
    ManualClock clock;
    ScriptedQueue queue(clock, {{0, std::string(5000, 'a')}});
    EXPECT_EQ(DrainQueue(queue, 65536), std::string(5000, 'a'));
    EXPECT_EQ(DrainQueue(queue, 65536), "");
    ScriptedQueue big(clock, {{0, std::string(9000, 'b')}});
    EXPECT_EQ(DrainQueue(big, 6000).size(), 6000u);
    EXPECT_EQ(*big.Waiting(), 3000u);
}

}  // namespace
