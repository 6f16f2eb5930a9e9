// Waiting for a reply within a deadline, and the plain read.
#include <atomic>
#include <cstring>
#include <ostream>
#include <thread>

#include "base/clock.h"
#include "link_fixture.h"

namespace {

class ReadReplyTest : public LinkTest {
  protected:
    void SetUp() override { ConnectAndOpenAsPollThread(tracker); }

    // A reply of the given text to the command "ECHO", sent now.
    void Ask(const std::string& reply) {
        sim::SetReplyOverride(tracker, "ECHO", {reply});
        link.Port().SendCommand("ECHO");
    }

    std::string Read(std::uint32_t capacity, std::uint32_t timeoutMs, std::uint32_t* result = nullptr) {
        std::vector<char> buffer(capacity + 1, '#');
        std::uint32_t received = 12345;
        const std::uint32_t got = link.Port().ReadReply(buffer.data(), capacity, received, timeoutMs);
        if (result) *result = got;
        EXPECT_EQ(received, got);
        for (std::uint32_t i = got; i < capacity; ++i) {
            if (buffer[i] != '\0') {
                ADD_FAILURE() << "byte " << i << " behind the reply is not zero";
                break;
            }
        }
        EXPECT_EQ(buffer[capacity], '#') << "nothing written past the capacity";
        return std::string(buffer.data(), got);
    }

    sim::DeviceId tracker = 0;
};

TEST_F(ReadReplyTest, WholeReplyWithZerosBehind) {
    Ask("INPUTS_STATE:1,2,3;");
    EXPECT_EQ(Read(1024, 500), "INPUTS_STATE:1,2,3;");
}

// A reply in two pieces gapMs apart: taken whole when the second arrives within the 5 ms settle, else the
// first piece alone, with the second for the next read.
struct SplitCase {
    std::uint32_t gapMs;
    bool whole;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << "gap " << c.gapMs << " ms";
}

class ReadReplySplitTest : public ReadReplyTest, public ::testing::WithParamInterface<SplitCase> {
  protected:
    // Waits until bytes are queued, asking without pause, so that the read's first look comes right after
    // the first piece arrived.
    void WaitQueued() {
        d2xx::Dword rx = 0, tx = 0, ev = 0;
        const std::uint32_t start = SystemClock::Shared().Now();
        while (rx == 0 && Elapsed(start, SystemClock::Shared().Now()) < 2000)
            api_.FT_GetStatus(link.Port().Handle(), &rx, &tx, &ev);
        ASSERT_GT(rx, 0u);
    }
};

TEST_P(ReadReplySplitTest, SecondPieceWithinTheSettleBelongsToTheReply) {
    sim::Fault split;
    split.kind = sim::FaultKind::Split;
    split.command = "ECHO";
    split.pieces = 2;
    split.gapMs = GetParam().gapMs;
    sim::InjectFault(tracker, split);
    const std::string whole = "0123456789ABCDEFGHIJ";
    Ask(whole);
    WaitQueued();
    const std::string first = Read(1024, 500);
    if (GetParam().whole) {
        EXPECT_EQ(first, whole);
        return;
    }
    EXPECT_EQ(first, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(Read(1024, 500), whole.substr(whole.size() / 2));
}

INSTANTIATE_TEST_SUITE_P(Gaps, ReadReplySplitTest,
                         ::testing::Values(SplitCase{2, true}, SplitCase{15, false}, SplitCase{60, false}));

// Left in the queue, it would meet every later read, which would find it ever bigger: it is taken out once.
TEST_F(ReadReplyTest, OversizedReplyIsRefusedAndTakenOutOfTheQueue) {
    const std::string big(200, 'x');
    Ask(big + "!");
    std::uint32_t result = 99;
    EXPECT_EQ(Read(100, 300, &result), "");
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(Read(1024, 100), "") << "nothing of it left for the next read";
    Ask("NEXT");
    EXPECT_EQ(Read(100, 300), "NEXT");
}

TEST_F(ReadReplyTest, ReplyOfExactlyTheCapacityIsTaken) {
    Ask("0123456789");
    EXPECT_EQ(Read(10, 300), "0123456789");
}

TEST_F(ReadReplyTest, SilenceGivesNothingAfterTheDeadline) {
    const std::uint32_t start = SystemClock::Shared().Now();
    std::uint32_t result = 99;
    EXPECT_EQ(Read(64, 100, &result), "");
    EXPECT_EQ(result, 0u);
    EXPECT_GE(Elapsed(start, SystemClock::Shared().Now()), 100u);
}

TEST_F(ReadReplyTest, NoOpenDeviceGivesNothingAtOnce) {
    link.CloseDevice();
    spy::Clear();
    Ask("HELLO");
    std::uint32_t result = 99;
    EXPECT_EQ(Read(64, 5000, &result), "");
    EXPECT_EQ(result, 0u);
    EXPECT_TRUE(spy::Snapshot().reads.empty());
}

TEST_F(ReadReplyTest, RemovedDeviceGivesNothing) {
    sim::Unplug(tracker);
    link.Port().SendCommand("ECHO");
    EXPECT_EQ(Read(64, 100), "");
}

TEST_F(ReadReplyTest, AbortFlagEndsTheWaitEarly) {
    std::atomic<bool> abort{true};
    link.Port().SetAbortFlag(&abort);
    const std::uint32_t start = SystemClock::Shared().Now();
    EXPECT_EQ(Read(64, 60000), "");
    EXPECT_LT(Elapsed(start, SystemClock::Shared().Now()), 30000u);
    link.Port().SetAbortFlag(nullptr);
}

TEST_F(ReadReplyTest, ClosingExchangesAreWaitedForDespiteTheAbortFlag) {
    std::atomic<bool> abort{true};
    link.Port().SetAbortFlag(&abort);
    link.Port().SetWaitsAbortable(false);
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Late, .command = "ECHO", .delayMs = 40});
    Ask("CONTROL_STOPPED");
    EXPECT_EQ(Read(1024, 100), "CONTROL_STOPPED");
    link.Port().SetWaitsAbortable(true);
    Ask("AGAIN");
    EXPECT_EQ(Read(1024, 100), "") << "abortable again";
    link.Port().SetAbortFlag(nullptr);
}

TEST_F(ReadReplyTest, ReadRawReturnsWhatArrivedWithoutClearing) {
    Ask("KTVR-3.09");
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(link.Port().ReadRaw(buffer, 9), 9u);
    EXPECT_EQ(std::string(buffer, 9), "KTVR-3.09");
    EXPECT_EQ(buffer[9], '#');
    link.CloseDevice();
    EXPECT_EQ(link.Port().ReadRaw(buffer, 9), 0u);
}

// The deadline's last look, told apart with a counter that moves only when the queue is asked.
namespace lastlook {

std::atomic<std::uint32_t> g_now{0};
std::atomic<int> g_hiddenLooks{0};
D2xxApi g_table;
d2xx::GetStatusFn g_realStatus = nullptr;

// Stands still but for the looks; waits really wait.
class LookClock : public Clock {
  public:
    std::uint32_t Now() const override { return g_now.load(); }
    void Sleep(std::uint32_t ms) override { SystemClock::Shared().Sleep(ms); }
};

extern "C" d2xx::Status HidingStatus(d2xx::Handle h, d2xx::Dword* rx, d2xx::Dword* tx, d2xx::Dword* ev) {
    if (g_hiddenLooks > 0) {
        --g_hiddenLooks;
        *rx = 0;
        g_now += 50;  // each look that sees nothing moves the counter half the deadline on
        return d2xx::kOk;
    }
    return g_realStatus(h, rx, tx, ev);
}

}  // namespace lastlook

struct LastLookCase {
    int hiddenLooks;
    bool taken;
};

void PrintTo(const LastLookCase& c, std::ostream* os) {
    *os << "hidden looks " << c.hiddenLooks;
}

class ReadReplyLastLookTest : public ReadReplyTest, public ::testing::WithParamInterface<LastLookCase> {};

TEST_P(ReadReplyLastLookTest, ReplyFirstSeenAtTheDeadlineIsStillTaken) {
    // Wait for the reply to sit in the queue before the counter is frozen.
    Ask("LATE");
    d2xx::Dword rx = 0, tx = 0, ev = 0;
    for (int i = 0; i < 200 && rx < 4; ++i) {
        api_.FT_GetStatus(link.Port().Handle(), &rx, &tx, &ev);
        SystemClock::Shared().Sleep(5);
    }
    ASSERT_EQ(rx, 4u);

    lastlook::g_table = api_;
    lastlook::g_realStatus = api_.FT_GetStatus;
    lastlook::g_table.FT_GetStatus = lastlook::HidingStatus;
    lastlook::LookClock clock;
    DeviceLink hiding(&lastlook::g_table, clock);
    hiding.Port().Adopt(link.Port().Handle());
    lastlook::g_now = 1000;
    lastlook::g_hiddenLooks = GetParam().hiddenLooks;

    char buffer[64];
    std::uint32_t received = 0;
    const std::uint32_t got = hiding.Port().ReadReply(buffer, sizeof buffer, received, 100);
    hiding.Port().Adopt(nullptr);

    if (GetParam().taken) {
        EXPECT_EQ(std::string(buffer, got), "LATE") << "seen at " << lastlook::g_now - 1000 << " ms";
    } else {
        EXPECT_EQ(got, 0u);
    }
}

// Two empty looks bring the counter to the deadline exactly (100 ms): the third look still counts.
// Three bring it past the deadline: the wait is over.
INSTANTIATE_TEST_SUITE_P(Looks, ReadReplyLastLookTest,
                         ::testing::Values(LastLookCase{2, true}, LastLookCase{3, false}));

// A driver that reports more bytes than were asked for: the count cannot be trusted, so nothing is taken.
namespace misreport {

D2xxApi g_table;
d2xx::ReadFn g_realRead = nullptr;

extern "C" d2xx::Status OvercountingRead(d2xx::Handle h, void* buffer, d2xx::Dword n, d2xx::Dword* got) {
    const d2xx::Status status = g_realRead(h, buffer, n, got);
    if (got) *got = n + 1;
    return status;
}

}  // namespace misreport

struct MisreportCase {
    const char* name;
    bool raw;  // ReadRaw; otherwise ReadReply
};

void PrintTo(const MisreportCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadMisreportTest : public ReadReplyTest, public ::testing::WithParamInterface<MisreportCase> {};

TEST_P(ReadMisreportTest, CountBeyondTheRequestGivesNothing) {
    Ask("KTVR-3.09");
    misreport::g_table = api_;
    misreport::g_realRead = api_.FT_Read;
    misreport::g_table.FT_Read = misreport::OvercountingRead;
    DeviceLink lying(&misreport::g_table);
    lying.Port().Adopt(link.Port().Handle());

    char buffer[64] = {};
    std::uint32_t got = 99;
    if (GetParam().raw) {
        got = lying.Port().ReadRaw(buffer, 9);
    } else {
        std::uint32_t received = 99;
        got = lying.Port().ReadReply(buffer, sizeof buffer, received, 500);
        EXPECT_EQ(received, 0u);
    }
    lying.Port().Adopt(nullptr);
    EXPECT_EQ(got, 0u);
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadMisreportTest,
                         ::testing::Values(MisreportCase{"ReadRaw", true}, MisreportCase{"ReadReply", false}),
                         [](const ::testing::TestParamInfo<MisreportCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
