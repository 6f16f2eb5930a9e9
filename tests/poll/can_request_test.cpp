// The CAN request on the tracker's port: what each reply leaves in the thread's identifier list.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "device/link_fixture.h"
#include "groups/can/can_search_steps.h"
#include "groups/can/can_steps.h"
#include "poll/poll_run.h"

namespace {

// Takes whatever a display is given; the request never shows anything.
class NoDisplay : public DisplaySink, public ScreenReader {
  public:
    // screen() hands back this same object, so one instance serves both as the sink the run shows
    // through and as the reader it looks texts up in.
    const ScreenReader& screen() const override { return *this; }
    // Counts every Show call, so a test can prove that a request put nothing on screen.
    void Show(const DecodedView&) override { ++shown; }
    // Every lookup yields an empty value, so nothing the run reads back from the screen can depend
    // on earlier display.
    QString Text(const QString&) const override { return {}; }
    QStringList ListKeys(const QString&) const override { return {}; }
    int shown = 0;
};

// Holds the four fields of one CAN identifier entry so that whole lists can be compared at once;
// the defaulted == compares all four, the fresh flag included.
struct Record {
    std::uint32_t identifier, dataA, dataB;
    bool fresh;
    bool operator==(const Record&) const = default;
};

// Lets googletest print a failing Record in upper-case hex, the form the identifiers take in the
// replies.
void PrintTo(const Record& r, std::ostream* os) {
    *os << std::hex << std::uppercase << "{" << r.identifier << "," << r.dataA << "," << r.dataB
        << (r.fresh ? ", fresh}" : "}");
}

class CanRequest : public LinkTest {
  protected:
    // Each test starts with the link open and marked as the poll thread's, which the request steps
    // run on.
    void SetUp() override { ConnectAndOpenAsPollThread(tracker); }

    // The next "CAN_TEST" gets these replies in turn (the last repeats); then asks once.
    bool Request(const std::string& reply) {
        // One reply in the list, so every "CAN_TEST" until the next override gets that same text.
        sim::SetReplyOverride(tracker, "CAN_TEST", {reply});
        // The result is true only when the reply yielded at least one complete record; the cases
        // below show this for empty, malformed and foreign replies.
        return RequestCan(run);
    }

    // Copies CanIds in their stored order, so the expectations check order as well as content.
    std::vector<Record> Records() const {
        std::vector<Record> records;
        for (const TCANId_V3& r : state.CanIds) records.push_back({r.Identifier, r.DataA, r.DataB, r.Fresh});
        return records;
    }

    sim::DeviceId tracker = 0;
    PollState state;
    NoDisplay display;
    // The runner calls each routine at once on the calling thread, so any display work a request
    // schedules has finished when the request returns.
    PollRun run{link.Port(), state, display, SystemClock::Shared(),
                [](const std::function<void()>& routine) { routine(); }};
};

TEST_F(CanRequest, OneRecordOnAnEmptyList) {
    // Set beforehand so the test can see that the request empties it.
    state.ReplyText = "left over";
    EXPECT_TRUE(Request("CAN_STATE:18FEF100,00201F00,FFFFFFFF;"));
    EXPECT_EQ(Records(), (std::vector<Record>{{0x18FEF100, 0x00201F00, 0xFFFFFFFF, true}}));
    EXPECT_TRUE(state.ReplyText.empty()) << "the records live in CanIds";
    EXPECT_EQ(display.shown, 0);
    const auto log = sim::CommandLog(tracker);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().command, "CAN_TEST");
}

// Identifier 18FEF100 first arrives with 1,2 and takes slot 0, 0CF00400 takes slot 1, and the
// repeat of 18FEF100 overwrites slot 0 with 5,6 rather than adding a third record.
TEST_F(CanRequest, TheSameIdentifierTwiceKeepsOneRecordWithTheSecondData) {
    EXPECT_TRUE(Request(
        "CAN_STATE:18FEF100,00000001,00000002,0CF00400,00000003,00000004,18FEF100,00000005,00000006;"));
    EXPECT_EQ(Records(), (std::vector<Record>{{0x18FEF100, 5, 6, true}, {0x0CF00400, 3, 4, true}}));
}

TEST_F(CanRequest, AKnownIdentifierIsUpdatedInPlace) {
    ASSERT_TRUE(Request("CAN_STATE:0CF00400,00000001,00000002,18FEF100,00000003,00000004;"));
    // Clearing the fresh flags makes visible which records the second reply touched.
    state.CanIds.ClearFresh();
    EXPECT_TRUE(Request("CAN_STATE:18FEEE00,00000007,00000008,0CF00400,0000000A,0000000B;"));
    // 0CF00400 keeps its first place with new data and is fresh again, 18FEF100 is absent from the
    // reply and keeps old data unmarked, and the unknown 18FEEE00 is appended.
    EXPECT_EQ(Records(),
              (std::vector<Record>{
                  {0x0CF00400, 0xA, 0xB, true}, {0x18FEF100, 3, 4, false}, {0x18FEEE00, 7, 8, true}}));
}

TEST_F(CanRequest, RepliesWithoutARecordChangeNothing) {
    ASSERT_TRUE(Request("CAN_STATE:0CF00400,00000001,00000002;"));
    state.CanIds.ClearFresh();
    // In turn: no records, a record with two fields, another reply name, no colon, an unrelated
    // reply, and silence-like empty text.
    for (const char* reply : {"CAN_STATE:;", "CAN_STATE:18FEF100,00201F00;", "CAN_STATUS:18FEF100,1,2;",
                              "CAN_STATE", "INPUTS_STATE:1,2,3;", ""}) {
        EXPECT_FALSE(Request(reply)) << reply;
        EXPECT_EQ(Records(), (std::vector<Record>{{0x0CF00400, 1, 2, false}})) << reply;
    }
}

// Hex fields are read case-insensitively.
TEST_F(CanRequest, LowerCaseDigitsConvert) {
    EXPECT_TRUE(Request("CAN_STATE:18fef100,00201f00,ffffffff;"));
    EXPECT_EQ(Records(), (std::vector<Record>{{0x18FEF100, 0x00201F00, 0xFFFFFFFF, true}}));
}

TEST_F(CanRequest, WithoutTheClosingSemicolonTheRecordsReadStay) {
    // Two full triples, then an identifier with only part of its data and no closing ";": the
    // complete records are kept and the request still counts as successful.
    EXPECT_TRUE(Request("CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF00400,4E200000,FFFFFF7D,18FEEE00,1234"));
    EXPECT_EQ(Records(), (std::vector<Record>{{0x18FEF100, 0x00201F00, 0xFFFFFFFF, true},
                                              {0x0CF00400, 0x4E200000, 0xFFFFFF7D, true}}));
}

TEST_F(CanRequest, NoReplyWithinTheDeadlineIsNoRecord) {
    // The tracker says nothing to "CAN_TEST", so the request runs to its deadline.
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "CAN_TEST"});
    const std::uint32_t before = SystemClock::Shared().Now();
    EXPECT_FALSE(RequestCan(run));
    const std::uint32_t waited = Elapsed(before, SystemClock::Shared().Now());
    // The request waits at least 190 ms before giving up.
    EXPECT_GE(waited, 190u);
    EXPECT_TRUE(state.CanIds.empty());
}

// A reply of size bytes: records of the form "IIIIIIII,AAAAAAAA,BBBBBBBB," with blanks before the ";" that
// make up the size.
std::string ReplyOfSize(std::size_t size, std::size_t records) {
    // The size must exceed the text of the records plus one, since the blanks fill the gap up to
    // the final ";".
    std::string reply = "CAN_STATE:";
    for (std::size_t i = 0; i < records; ++i) {
        char text[32];
        // Each record is three 8-digit hex fields, 26 characters, with a leading comma from the
        // second record on.
        std::snprintf(text, sizeof text, "%s%08X,%08X,%08X", i ? "," : "",
                      static_cast<unsigned>(0x18FF0000 + i), static_cast<unsigned>(i),
                      static_cast<unsigned>(~i));
        reply += text;
    }
    reply.append(size - 1 - reply.size(), ' ');
    return reply + ";";
}

TEST_F(CanRequest, AReplyOfFiveThousandBytesIsTakenOneMoreIsRefused) {
    // "CAN_STATE:" is 10 bytes, 184 records take 26 + 183 × 27 = 4967, so 22 blanks and the ";"
    // bring the reply to exactly 5000.
    const std::string full = ReplyOfSize(5000, 184);
    ASSERT_EQ(full.size(), 5000u);
    EXPECT_TRUE(Request(full));
    EXPECT_EQ(state.CanIds.size(), 184u);
    EXPECT_EQ(state.CanIds[183].Identifier, 0x18FF0000u + 183);

    // Emptied so the refused reply can be seen adding nothing.
    state.CanIds.clear();
    // Same records with 23 blanks, one byte past what the request accepts.
    const std::string over = ReplyOfSize(5001, 184);
    ASSERT_EQ(over.size(), 5001u);
    EXPECT_FALSE(Request(over));
    EXPECT_TRUE(state.CanIds.empty());
}

// The search commands: acknowledged by the first 14 bytes of a reply of at most 30.
struct SearchCase {
    // The command the step sends and the reply override is keyed on.
    const char* command;
    // The step under test, called with the shared run.
    bool (*step)(PollRun&);
    const char* acknowledgement;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.command;
}

// Reuses CanRequest's connected link and run for each search command.
class CanSearch : public CanRequest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CanSearch, AcknowledgedByItsReplyAndNothingElse) {
    const SearchCase& c = GetParam();
    const std::string ack = c.acknowledgement;
    const struct {
        std::string reply;
        bool acknowledged;
    } replies[] = {{ack, true},
                   {ack + "; and more", true},
                   {ack + std::string(30 - ack.size(), '.'), true},
                   {ack.substr(0, 12), false},
                   {"SEARCH_UNKNOWN", false},
                   {"", false}};
    for (const auto& r : replies) {
        sim::SetReplyOverride(tracker, c.command, {r.reply});
        EXPECT_EQ(c.step(run), r.acknowledged) << r.reply;
        const auto log = sim::CommandLog(tracker);
        ASSERT_FALSE(log.empty());
        // Each attempt, accepted or not, sent the step's own command.
        EXPECT_EQ(log.back().command, c.command);
    }
    // A search step leaves both the reply text and the CAN identifier list untouched.
    state.ReplyText = "kept";
    sim::SetReplyOverride(tracker, c.command, {ack});
    EXPECT_TRUE(c.step(run));
    EXPECT_EQ(state.ReplyText, "kept");
    EXPECT_TRUE(state.CanIds.empty());

    // Larger than the 30-byte buffer: refused unread (it stays queued, so it comes last here).
    sim::SetReplyOverride(tracker, c.command, {ack + std::string(31 - ack.size(), '.')});
    EXPECT_FALSE(c.step(run));
}

INSTANTIATE_TEST_SUITE_P(Commands, CanSearch,
                         ::testing::Values(SearchCase{"START_CAN_SEARCH", StartCanSearch, "SEARCH_STARTED"},
                                           SearchCase{"STOP_CAN_SEARCH", StopCanSearch, "SEARCH_STOPPED"},
                                           SearchCase{"CAN_CLEAR_SEARCH", ClearCanSearch, "SEARCH_CLEARED"}));

}  // namespace
