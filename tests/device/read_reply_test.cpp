// Waiting for a reply within a deadline, and the plain read.
#include <atomic>
#include <cstring>
#include <ostream>
#include <thread>

#include "app/tick_clock.h"
#include "link_fixture.h"

namespace {

class ReadReplyTest : public LinkTest {
  protected:
    void SetUp() override { ConnectAndOpenAsPollThread(tracker); }

    // A reply of the given text to the command "ECHO", sent now.
    void Ask(const std::string& reply) {
        sim::SetReplyOverride(tracker, "ECHO", {reply});
        link.SendCommand("ECHO");
    }

    std::string Read(std::uint32_t capacity, std::uint32_t timeoutMs, std::uint32_t* result = nullptr) {
        std::vector<char> buffer(capacity + 1, '#');
        std::uint32_t received = 12345;
        const std::uint32_t got = link.ReadReply(buffer.data(), capacity, received, timeoutMs);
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

TEST_F(ReadReplyTest, ReplyInTwoPiecesGivesThemOneAfterTheOther) {
    sim::Fault split;
    split.kind = sim::FaultKind::Split;
    split.command = "ECHO";
    split.pieces = 2;
    split.gapMs = 60;
    sim::InjectFault(tracker, split);
    const std::string whole = "0123456789ABCDEFGHIJ";
    Ask(whole);
    const std::string first = Read(1024, 500);
    ASSERT_FALSE(first.empty());
    ASSERT_LT(first.size(), whole.size()) << "the second piece came too late for the first read";
    const std::string second = Read(1024, 500);
    EXPECT_EQ(first + second, whole);
}

TEST_F(ReadReplyTest, OversizedReplyIsRefusedUnreadAndTakenWholeByALargerBuffer) {
    const std::string big(200, 'x');
    Ask(big + "!");
    std::uint32_t result = 99;
    EXPECT_EQ(Read(100, 300, &result), "");
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(Read(1024, 300), big + "!");
}

TEST_F(ReadReplyTest, ReplyOfExactlyTheCapacityIsTaken) {
    Ask("0123456789");
    EXPECT_EQ(Read(10, 300), "0123456789");
}

TEST_F(ReadReplyTest, SilenceGivesNothingAfterTheDeadline) {
    const std::uint32_t start = tick::Now();
    std::uint32_t result = 99;
    EXPECT_EQ(Read(64, 100, &result), "");
    EXPECT_EQ(result, 0u);
    EXPECT_GE(tick::Elapsed(start), 100u);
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
    link.SendCommand("ECHO");
    EXPECT_EQ(Read(64, 100), "");
}

TEST_F(ReadReplyTest, AbortFlagEndsTheWaitEarly) {
    std::atomic<bool> abort{true};
    link.SetAbortFlag(&abort);
    const std::uint32_t start = tick::Now();
    EXPECT_EQ(Read(64, 60000), "");
    EXPECT_LT(tick::Elapsed(start), 30000u);
    link.SetAbortFlag(nullptr);
}

TEST_F(ReadReplyTest, ReadRawReturnsWhatArrivedWithoutClearing) {
    Ask("KTVR-3.09");
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(link.ReadRaw(buffer, 9), 9u);
    EXPECT_EQ(std::string(buffer, 9), "KTVR-3.09");
    EXPECT_EQ(buffer[9], '#');
    link.CloseDevice();
    EXPECT_EQ(link.ReadRaw(buffer, 9), 0u);
}

// The deadline's last look, told apart with a counter that moves only when the queue is asked.
namespace lastlook {

std::atomic<std::uint32_t> g_now{0};
std::atomic<int> g_hiddenLooks{0};
D2xxApi g_table;
d2xx::GetStatusFn g_realStatus = nullptr;

std::uint32_t FakeNow() {
    return g_now.load();
}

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
        api_.FT_GetStatus(link.DeviceHandle, &rx, &tx, &ev);
        tick::Sleep(5);
    }
    ASSERT_EQ(rx, 4u);

    lastlook::g_table = api_;
    lastlook::g_realStatus = api_.FT_GetStatus;
    lastlook::g_table.FT_GetStatus = lastlook::HidingStatus;
    DeviceLink hiding(&lastlook::g_table);
    hiding.DeviceHandle = link.DeviceHandle;
    lastlook::g_now = 1000;
    lastlook::g_hiddenLooks = GetParam().hiddenLooks;
    tick::SetSourceForTest(lastlook::FakeNow);

    char buffer[64];
    std::uint32_t received = 0;
    const std::uint32_t got = hiding.ReadReply(buffer, sizeof buffer, received, 100);
    tick::SetSourceForTest(nullptr);
    hiding.DeviceHandle = nullptr;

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

}  // namespace
