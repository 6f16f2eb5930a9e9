// The FTDI bridge between the simulated tracker and the host: full 62-byte packets at once, a partial packet
// when the latency timer expires, counted from the last packet sent; the latency timer through the driver's
// calls and the control protocol; the tracker's own writing speed.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/control_protocol.h"
#include "core/usb_bridge.h"
#include "sim_test_client.h"

namespace {

using namespace std::chrono_literals;
using simtest::Api;

// Bytes written at a time, and what the host can read at later times.
struct Write {
    std::int64_t atMs;
    std::size_t bytes;
};
struct Look {
    std::int64_t atMs;
    std::size_t ready;
};
struct BridgeCase {
    const char* name;
    std::uint32_t latencyMs;
    bool modelled;
    std::vector<Write> writes;
    std::vector<Look> looks;
};

void PrintTo(const BridgeCase& c, std::ostream* os) {
    *os << c.name;
}

class UsbBridgeTable : public ::testing::TestWithParam<BridgeCase> {};

TEST_P(UsbBridgeTable, PacketsBecomeReadableAsTheChipSendsThem) {
    const BridgeCase& c = GetParam();
    sim::UsbBridge bridge;
    std::size_t written = 0;
    std::size_t next = 0;
    for (const Look& look : c.looks) {
        while (next < c.writes.size() && c.writes[next].atMs <= look.atMs) {
            bridge.Enter(std::string(c.writes[next].bytes, 'x'), c.writes[next].atMs, c.latencyMs,
                         c.modelled);
            written += c.writes[next].bytes;
            ++next;
        }
        EXPECT_EQ(bridge.Ready(look.atMs), look.ready) << "at " << look.atMs << " ms";
    }
    EXPECT_LE(c.looks.back().ready, written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsbBridgeTable,
    ::testing::Values(
        // 100 bytes: a full packet at once, the other 38 when the timer expires 16 ms after it.
        BridgeCase{"LongReplyTailWaitsForTheTimer", 16, true, {{0, 100}}, {{0, 62}, {15, 62}, {16, 100}}},
        // The same with the timer at 2 ms.
        BridgeCase{"ShortTimerShortTail", 2, true, {{0, 100}}, {{0, 62}, {1, 62}, {2, 100}}},
        // A short reply waits for the next expiry on the timer's beat: 16, 32, 48 ...
        BridgeCase{"ShortReplyWaitsForTheBeat",
                   16,
                   true,
                   {{5, 10}, {40, 10}},
                   {{5, 0}, {15, 0}, {16, 10}, {40, 10}, {47, 10}, {48, 20}}},
        // Exactly two packets: both at once, nothing left for the timer.
        BridgeCase{"TwoFullPackets", 16, true, {{3, 124}}, {{3, 124}}},
        // A second reply fills the first one's partial packet, which then goes at once; its own tail waits
        // for the timer counted from that packet.
        BridgeCase{"FirstInFirstOutAcrossReplies",
                   16,
                   true,
                   {{0, 70}, {10, 60}},
                   {{0, 62}, {9, 62}, {10, 124}, {25, 124}, {26, 130}}},
        // Off: every piece is readable as it is written.
        BridgeCase{"ModelOff", 16, false, {{0, 100}, {7, 5}}, {{0, 100}, {7, 105}}}),
    [](const ::testing::TestParamInfo<BridgeCase>& info) { return std::string(info.param.name); });

TEST(UsbBridge, TakenBytesLeaveInOrderAndAClearForgetsTheRest) {
    sim::UsbBridge bridge;
    std::string reply;
    for (int i = 0; i < 70; ++i) reply += static_cast<char>('A' + i % 26);
    bridge.Enter(reply, 0, 16, true);
    char out[80] = {};
    EXPECT_EQ(bridge.Take(out, 10, 0), 10u);
    EXPECT_EQ(std::string(out, 10), reply.substr(0, 10));
    EXPECT_EQ(bridge.Take(out, 80, 0), 52u) << "only what has been sent";
    EXPECT_EQ(std::string(out, 52), reply.substr(10, 52));
    ASSERT_TRUE(bridge.NextReadyAfter(0).has_value());
    EXPECT_EQ(*bridge.NextReadyAfter(0), 16);
    EXPECT_EQ(bridge.Take(out, 80, 16), 8u);
    EXPECT_EQ(std::string(out, 8), reply.substr(62));
    bridge.Enter("more", 20, 16, true);
    bridge.Clear();
    EXPECT_EQ(bridge.Ready(1000), 0u);
    EXPECT_FALSE(bridge.NextReadyAfter(0).has_value());
}

class Bridge : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::ResetBus();
        sim::SetBridgeModel(true);
        tracker = sim::AddTracker();
        ASSERT_EQ(Api().FT_Open(0, &h), d2xx::kOk);
        ASSERT_EQ(Api().FT_SetTimeouts(h, 1000, 200), d2xx::kOk);
    }
    void TearDown() override {
        Api().FT_Close(h);
        sim::ResetBus();
    }
    d2xx::Dword Waiting() {
        d2xx::Dword rx = 0, tx = 0, ev = 0;
        Api().FT_GetStatus(h, &rx, &tx, &ev);
        return rx;
    }
    // The counts seen waiting, each new one once, until total bytes wait or the bound passes.
    std::vector<d2xx::Dword> CountsUntil(d2xx::Dword total, std::chrono::milliseconds bound = 3s) {
        std::vector<d2xx::Dword> seen;
        const auto until = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < until) {
            const d2xx::Dword n = Waiting();
            if (n > 0 && (seen.empty() || seen.back() != n)) seen.push_back(n);
            if (n >= total) break;
        }
        return seen;
    }
    std::uint8_t Latency() {
        std::uint8_t ms = 0;
        EXPECT_EQ(Api().FT_GetLatencyTimer(h, &ms), d2xx::kOk);
        return ms;
    }

    sim::DeviceId tracker = 0;
    d2xx::Handle h = nullptr;
};

const std::string kLong = "LLS_STATE:" + std::string(64, '7') + ";";  // 75 bytes: a packet and a tail

TEST_F(Bridge, ALongReplyArrivesAsAPacketThenItsTail) {
    ASSERT_EQ(Api().FT_SetLatencyTimer(h, 255),
              d2xx::kOk);  // a tail that waits long enough to be seen waiting
    sim::SetReplyOverride(tracker, "LLS_TEST", {kLong});
    simtest::Send(h, "LLS_TEST");
    const std::vector<d2xx::Dword> seen = CountsUntil(kLong.size());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 62u) << "the full packet is there before the tail";
    EXPECT_EQ(seen.back(), kLong.size());
    EXPECT_EQ(simtest::Collect(h), kLong);
}

TEST_F(Bridge, OffDeliversTheReplyInOnePiece) {
    sim::SetBridgeModel(false);
    sim::SetReplyOverride(tracker, "LLS_TEST", {kLong});
    simtest::Send(h, "LLS_TEST");
    const std::vector<d2xx::Dword> seen = CountsUntil(kLong.size());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], kLong.size());
}

TEST_F(Bridge, TheLatencyTimerIsSetReadAndKeptUntilPowerGoes) {
    EXPECT_EQ(Latency(), 16) << "the chip's own after power-on";
    ASSERT_EQ(Api().FT_SetLatencyTimer(h, 2), d2xx::kOk);
    EXPECT_EQ(Latency(), 2);
    EXPECT_EQ(sim::BridgeLatencyMs(tracker), 2u);
    EXPECT_EQ(Api().FT_SetLatencyTimer(h, 0), d2xx::kInvalidParameter);
    EXPECT_EQ(Latency(), 2);
    // Kept across a close and an open; the chip forgets it when it loses power.
    Api().FT_Close(h);
    ASSERT_EQ(Api().FT_Open(0, &h), d2xx::kOk);
    EXPECT_EQ(Latency(), 2);
    sim::Unplug(tracker);
    sim::Plug(tracker);
    Api().FT_Close(h);
    ASSERT_EQ(Api().FT_Open(0, &h), d2xx::kOk);
    EXPECT_EQ(Latency(), 16);
    std::uint8_t ms = 0;
    EXPECT_EQ(Api().FT_GetLatencyTimer(nullptr, &ms), d2xx::kInvalidHandle);
}

TEST_F(Bridge, AForcedLatencyRefusesTheProgramsSetting) {
    sim::SetBridgeLatencyOverride(16);
    EXPECT_NE(Api().FT_SetLatencyTimer(h, 2), d2xx::kOk);
    EXPECT_EQ(Latency(), 16);
    sim::SetBridgeLatencyOverride(std::nullopt);
    EXPECT_EQ(Api().FT_SetLatencyTimer(h, 2), d2xx::kOk);
    EXPECT_EQ(Latency(), 2);
}

TEST_F(Bridge, ATrackerWritingAByteAMillisecondFillsTheQueueSlowly) {
    ASSERT_EQ(Api().FT_SetLatencyTimer(h, 1), d2xx::kOk);
    sim::SetBridgeWriteRate(1);
    sim::SetReplyOverride(tracker, "LLS_TEST", {kLong});
    const auto start = std::chrono::steady_clock::now();
    simtest::Send(h, "LLS_TEST");
    const std::vector<d2xx::Dword> seen = CountsUntil(kLong.size());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), kLong.size());
    EXPECT_GE(seen.size(), 2u) << "the reply grows piece by piece";
    EXPECT_GE(std::chrono::steady_clock::now() - start, 70ms) << "75 bytes take at least 74 ms";
    EXPECT_EQ(simtest::Collect(h), kLong);
}

TEST(BridgeControl, TheControlProtocolSetsTheBridge) {
    sim::ResetBus();
    const sim::DeviceId tracker = sim::AddTracker();
    for (const char* request : {"bridge latency 16", "bridge rate 1", "bridge rate off", "bridge latency off",
                                "bridge off", "bridge on"}) {
        EXPECT_EQ(sim::ExecuteControlRequest(request), "OK\n") << request;
    }
    for (const char* request : {"bridge", "bridge sideways", "bridge latency 0", "bridge latency 256",
                                "bridge latency", "bridge rate 0", "bridge rate x", "bridge on now"}) {
        EXPECT_EQ(sim::ExecuteControlRequest(request).rfind("ERR ", 0), 0u) << request;
    }
    EXPECT_EQ(sim::ExecuteControlRequest("bridge latency 9"), "OK\n");
    d2xx::Handle h = nullptr;
    ASSERT_EQ(Api().FT_Open(0, &h), d2xx::kOk);
    EXPECT_NE(Api().FT_SetLatencyTimer(h, 2), d2xx::kOk);
    EXPECT_EQ(sim::BridgeLatencyMs(tracker), 9u);
    Api().FT_Close(h);
    sim::ResetBus();
    EXPECT_EQ(sim::BridgeLatencyMs(sim::AddTracker()), 16u) << "a reset bus forgets the override";
    sim::ResetBus();
}

}  // namespace
