// The virtual bus behind the D2XX table: list, open, time-outs, latency, pieces, faults, removal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "sim_test_client.h"

namespace {

using namespace std::chrono;
using simtest::Api;

class Bus : public ::testing::Test {
  protected:
    // Order matters: the tracker is added before the FT232R, so every test can rely on index 0
    // being the tracker and index 1 the unrelated device.
    void SetUp() override {
        sim::ResetBus();
        tracker = sim::AddTracker();
        other = sim::AddDevice("FT232R USB UART", "A50285BI");
    }
    void TearDown() override {
        // Closes every handle Open recorded before resetting the bus. Tests that reset the bus
        // themselves clear opened first, so these closes never reach handles the reset has already
        // dropped.
        for (d2xx::Handle h : opened) Api().FT_Close(h);
        sim::ResetBus();
    }
    // Opens by list index with a 1000 ms read time-out and a 200 ms write time-out, and records
    // the handle for TearDown. The checks are EXPECTs, so a failed open does not stop the test
    // there.
    d2xx::Handle Open(int index) {
        d2xx::Handle h = nullptr;
        EXPECT_EQ(Api().FT_Open(index, &h), d2xx::kOk);
        EXPECT_EQ(Api().FT_SetTimeouts(h, 1000, 200), d2xx::kOk);
        opened.push_back(h);
        return h;
    }
    sim::DeviceId tracker = 0, other = 0;
    // Handles TearDown closes. Tests empty it right after sim::ResetBus, since the reset leaves
    // none of these handles valid.
    std::vector<d2xx::Handle> opened;
};

TEST_F(Bus, TableIsComplete) {
    EXPECT_TRUE(Api().complete());
}

TEST_F(Bus, ListKeepsOrderAndDescriptions) {
    EXPECT_EQ(simtest::Count(), 2u);
    EXPECT_EQ(simtest::Description(0), "Orvantrix WiFi");
    EXPECT_EQ(simtest::Description(1), "FT232R USB UART");
    // Index 2 is past the two devices on the bus, so simtest::Description gives its failure text
    // instead of a name.
    EXPECT_EQ(simtest::Description(2), "<failed>");
    char serial[16] = {};
    // With kListByIndex the first argument carries the index itself as a pointer-sized integer.
    // The low flag bit asks for the serial number instead of the description, as in D2XX.
    EXPECT_EQ(Api().FT_ListDevices(reinterpret_cast<void*>(1), serial, d2xx::kListByIndex | 1u), d2xx::kOk);
    EXPECT_STREQ(serial, "A50285BI");

    // Unplugging the first moves the other up; plugging it back restores the order.
    sim::Unplug(tracker);
    EXPECT_EQ(simtest::Count(), 1u);
    EXPECT_EQ(simtest::Description(0), "FT232R USB UART");
    sim::Plug(tracker);
    EXPECT_EQ(simtest::Description(0), "Orvantrix WiFi");
    EXPECT_EQ(simtest::Description(1), "FT232R USB UART");
    // Missing out-parameters are refused, not written through.
    EXPECT_NE(Api().FT_ListDevices(nullptr, nullptr, d2xx::kListNumberOnly), d2xx::kOk);
    EXPECT_NE(Api().FT_ListDevices(nullptr, nullptr, d2xx::kListByIndex | d2xx::kOpenByDescription),
              d2xx::kOk);
}

TEST_F(Bus, DeviceInfoGivesSerialAndDescription) {
    const d2xx::Handle h = Open(0);
    d2xx::Dword type = 0, id = 0;
    char serial[16];
    char description[64];
    // The serial buffer is pre-filled with 'x', so EXPECT_STREQ passes only if the call writes its
    // own terminator.
    std::memset(serial, 'x', sizeof serial);
    ASSERT_EQ(Api().FT_GetDeviceInfo(h, &type, &id, serial, description, nullptr), d2xx::kOk);
    EXPECT_STREQ(serial, "OV000001");
    EXPECT_STREQ(description, "Orvantrix WiFi");

    // A long serial is cut to 15 characters and terminated.
    sim::ResetBus();
    opened.clear();
    sim::TrackerConfig config;
    config.serial = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    sim::AddTracker(config);
    const d2xx::Handle h2 = Open(0);
    ASSERT_EQ(Api().FT_GetDeviceInfo(h2, &type, &id, serial, description, nullptr), d2xx::kOk);
    // The 26-letter serial becomes 15 characters plus a terminator, which just fits the 16-byte
    // buffer.
    EXPECT_STREQ(serial, "ABCDEFGHIJKLMNO");
}

TEST_F(Bus, OpenFailuresOnDemand) {
    // FT_Open returns the failure code given here. With 3 the list also loses the tracker's
    // description, with 2 it keeps it, and 0 lets the open succeed again.
    sim::SetOpenFailure(tracker, 3);
    EXPECT_EQ(simtest::Count(), 2u);
    EXPECT_EQ(simtest::Description(0), "");  // held by the kernel's serial driver
    d2xx::Handle h = nullptr;
    EXPECT_EQ(Api().FT_Open(0, &h), 3u);
    sim::SetOpenFailure(tracker, 2);
    EXPECT_EQ(simtest::Description(0), "Orvantrix WiFi");
    EXPECT_EQ(Api().FT_Open(0, &h), 2u);
    sim::SetOpenFailure(tracker, 0);
    EXPECT_EQ(Api().FT_Open(0, &h), d2xx::kOk);
    opened.push_back(h);
    // The driver opens a device only once at a time.
    d2xx::Handle second = nullptr;
    // A second open of a handle already open is refused with its own code. An index with no device
    // behind it gets kDeviceNotFound.
    EXPECT_EQ(Api().FT_Open(0, &second), d2xx::kDeviceNotOpened);
    EXPECT_EQ(Api().FT_Open(7, &second), d2xx::kDeviceNotFound);
}

TEST_F(Bus, ReadReturnsEarlyWhenTheCountArrives) {
    const d2xx::Handle h = Open(0);
    simtest::Send(h, "FL_READ_VERSION$");
    char buffer[100] = {};
    d2xx::Dword got = 0;
    const auto start = steady_clock::now();
    // Asking for exactly the 9 bytes of the version reply lets the read return as soon as they are
    // queued, well before the 1000 ms time-out.
    ASSERT_EQ(Api().FT_Read(h, buffer, 9, &got), d2xx::kOk);
    EXPECT_EQ(got, 9u);
    EXPECT_STREQ(buffer, "KTVR-3.09");
    EXPECT_LT(steady_clock::now() - start, milliseconds(500));  // far below the 1000 ms time-out
}

TEST_F(Bus, ReadReturnsAtTheTimeoutWithWhatArrived) {
    const d2xx::Handle h = Open(0);
    // With 100 bytes asked for and only 9 coming, the read waits out the full 150 ms. The 145 and
    // 900 ms bounds leave room for timer and scheduler slack.
    ASSERT_EQ(Api().FT_SetTimeouts(h, 150, 200), d2xx::kOk);
    simtest::Send(h, "FL_READ_VERSION$");
    char buffer[101] = {};
    d2xx::Dword got = 0;
    const auto start = steady_clock::now();
    ASSERT_EQ(Api().FT_Read(h, buffer, 100, &got), d2xx::kOk);
    const auto took = steady_clock::now() - start;
    EXPECT_EQ(got, 9u);
    EXPECT_STREQ(buffer, "KTVR-3.09");
    EXPECT_GE(took, milliseconds(145));
    EXPECT_LT(took, milliseconds(900));
    // Nothing at all: zero bytes at the time-out, still a success.
    ASSERT_EQ(Api().FT_Read(h, buffer, 10, &got), d2xx::kOk);
    EXPECT_EQ(got, 0u);
}

TEST_F(Bus, ReplyBecomesReadableAfterTheLatency) {
    // A 60 ms reply latency: the status right after the send shows 0 bytes. rx starts at 99 to
    // prove the call wrote it. After 150 ms the 12 bytes of TEST_STARTED are waiting.
    sim::SetReplyLatencyMs(60);
    const d2xx::Handle h = Open(0);
    simtest::Send(h, "START_TEST");
    d2xx::Dword rx = 99, tx = 0, ev = 0;
    ASSERT_EQ(Api().FT_GetStatus(h, &rx, &tx, &ev), d2xx::kOk);
    EXPECT_EQ(rx, 0u);
    std::this_thread::sleep_for(milliseconds(150));
    ASSERT_EQ(Api().FT_GetStatus(h, &rx, &tx, &ev), d2xx::kOk);
    EXPECT_EQ(rx, 12u);
    d2xx::Dword q = 0;
    ASSERT_EQ(Api().FT_GetQueueStatus(h, &q), d2xx::kOk);
    EXPECT_EQ(q, 12u);
}

TEST_F(Bus, SplitReplyArrivesAsSeparatePieces) {
    const d2xx::Handle h = Open(0);
    sim::Fault split;
    split.kind = sim::FaultKind::Split;
    split.command = "INPUTS_TEST";
    // The 80 ms gap between the pieces is far longer than Collect's 5 ms quiet time, so the first
    // Collect ends before the second piece arrives.
    split.gapMs = 80;
    sim::InjectFault(tracker, split);
    // Taken as the program takes a reply: 5 ms after the first bytes were seen.
    const std::string first = [&] {
        simtest::Send(h, "INPUTS_TEST");
        return simtest::Collect(h, 500, 5);
    }();
    const std::string second = simtest::Collect(h, 500, 5);
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(second.empty());
    EXPECT_EQ(first.rfind("INPUTS_STATE:", 0), 0u);
    EXPECT_EQ((first + second).back(), ';');
    // Only once: the next reply comes whole.
    EXPECT_EQ(simtest::Ask(h, "START_TEST"), "TEST_STARTED");
}

TEST_F(Bus, ReplyLargerThanTheReadersBufferStaysQueued) {
    const d2xx::Handle h = Open(0);
    sim::Fault big;
    big.kind = sim::FaultKind::Oversize;
    big.command = "START_TEST";
    big.bytes = 1500;
    sim::InjectFault(tracker, big);
    simtest::Send(h, "START_TEST");
    std::this_thread::sleep_for(milliseconds(50));
    d2xx::Dword rx = 0, tx = 0, ev = 0;
    ASSERT_EQ(Api().FT_GetStatus(h, &rx, &tx, &ev), d2xx::kOk);
    EXPECT_EQ(rx, 1500u);
    // A reader with a 1024-byte buffer declines it; the bytes wait for a read that takes them.
    std::this_thread::sleep_for(milliseconds(20));
    ASSERT_EQ(Api().FT_GetStatus(h, &rx, &tx, &ev), d2xx::kOk);
    EXPECT_EQ(rx, 1500u);
    std::string all(1500, '\0');
    d2xx::Dword got = 0;
    ASSERT_EQ(Api().FT_Read(h, all.data(), 1500, &got), d2xx::kOk);
    EXPECT_EQ(got, 1500u);
    EXPECT_EQ(all.rfind("TEST_STARTED", 0), 0u);
}

TEST_F(Bus, FaultsOnDemand) {
    const d2xx::Handle h = Open(0);
    // Every injected fault targets START_TEST. count is how many replies it affects, bytes is the
    // length kept by Truncate, and delay is how long Late holds the reply.
    auto inject = [&](sim::FaultKind kind, int count = 1, std::uint32_t bytes = 0, std::uint32_t delay = 0) {
        sim::Fault f;
        f.kind = kind;
        f.command = "START_TEST";
        f.count = count;
        f.bytes = bytes;
        f.delayMs = delay;
        sim::InjectFault(tracker, f);
    };
    // A count of 2 silences exactly two exchanges: both 150 ms asks get nothing, and the third is
    // answered normally.
    inject(sim::FaultKind::Silence, 2);
    EXPECT_EQ(simtest::Ask(h, "START_TEST", 150), "");
    EXPECT_EQ(simtest::Ask(h, "START_TEST", 150), "");
    EXPECT_EQ(simtest::Ask(h, "START_TEST"), "TEST_STARTED");

    // Truncating to 4 bytes leaves the first four characters of TEST_STARTED.
    inject(sim::FaultKind::Truncate, 1, 4);
    EXPECT_EQ(simtest::Ask(h, "START_TEST"), "TEST");
    // Garble keeps the reply's 12 bytes but changes their content.
    inject(sim::FaultKind::Garble);
    const std::string garbled = simtest::Ask(h, "START_TEST");
    EXPECT_EQ(garbled.size(), 12u);
    EXPECT_NE(garbled, "TEST_STARTED");

    // The reply comes 300 ms late, after the 100 ms ask has given up. It stays queued, and the
    // next Collect, waiting up to 1000 ms, picks it up.
    inject(sim::FaultKind::Late, 1, 0, 300);
    EXPECT_EQ(simtest::Ask(h, "START_TEST", 100), "");
    EXPECT_EQ(simtest::Collect(h, 1000), "TEST_STARTED");

    // A fault for another command leaves this one alone; -1 lasts until cleared.
    sim::Fault other;
    other.kind = sim::FaultKind::Silence;
    other.command = "GPS_CONTROL";
    // A count of -1 keeps silencing GPS_CONTROL until ClearFaults removes it.
    other.count = -1;
    sim::InjectFault(tracker, other);
    EXPECT_EQ(simtest::Ask(h, "START_TEST"), "TEST_STARTED");
    EXPECT_EQ(simtest::Ask(h, "GPS_CONTROL", 100), "");
    EXPECT_EQ(simtest::Ask(h, "GPS_CONTROL", 100), "");
    sim::ClearFaults(tracker);
    EXPECT_EQ(simtest::Ask(h, "GPS_CONTROL").rfind("GPS_STATE:", 0), 0u);
}

TEST_F(Bus, UnpluggedDevicesHandleFailsEveryCall) {
    const d2xx::Handle h = Open(0);
    sim::Unplug(tracker);
    EXPECT_FALSE(sim::IsPlugged(tracker));
    char buffer[16];
    d2xx::Dword n = 0, tx = 0, ev = 0;
    // After the unplug, every call on the old handle fails, reads and status queries included.
    EXPECT_NE(Api().FT_Write(h, buffer, 4, &n), d2xx::kOk);
    EXPECT_NE(Api().FT_Read(h, buffer, 4, &n), d2xx::kOk);
    EXPECT_NE(Api().FT_GetStatus(h, &n, &tx, &ev), d2xx::kOk);
    EXPECT_NE(Api().FT_SetTimeouts(h, 1000, 200), d2xx::kOk);
    EXPECT_NE(Api().FT_GetDeviceInfo(h, &n, &n, buffer, nullptr, nullptr), d2xx::kOk);
    EXPECT_NE(Api().FT_ResetDevice(h), d2xx::kOk);
    // Plugged in again, the old handle stays dead; a new open works.
    sim::Plug(tracker);
    // Plugging the tracker back in does not revive the old handle; only a fresh Open talks to the
    // device again.
    EXPECT_NE(Api().FT_Write(h, buffer, 4, &n), d2xx::kOk);
    const d2xx::Handle fresh = Open(0);
    EXPECT_EQ(simtest::Ask(fresh, "START_TEST"), "TEST_STARTED");
    // After a bus reset every old handle is refused, never dereferenced.
    sim::ResetBus();
    opened.clear();
    // After ResetBus the library must refuse handles it no longer knows: a stale one, an arbitrary
    // pointer and null all get kInvalidHandle.
    EXPECT_EQ(Api().FT_Write(fresh, buffer, 4, &n), d2xx::kInvalidHandle);
    EXPECT_EQ(Api().FT_Close(fresh), d2xx::kInvalidHandle);
    EXPECT_EQ(Api().FT_Close(reinterpret_cast<d2xx::Handle>(0x1234)), d2xx::kInvalidHandle);
    EXPECT_EQ(Api().FT_Close(nullptr), d2xx::kInvalidHandle);
}

TEST_F(Bus, RemovalDuringABlockedReadEndsTheRead) {
    const d2xx::Handle h = Open(0);
    // With no bound on the read, only the unplug from the other thread can end it. Without removal
    // ending reads, the test would hang.
    ASSERT_EQ(Api().FT_SetTimeouts(h, 0, 0), d2xx::kOk);  // no bound
    std::thread remover([&] {
        std::this_thread::sleep_for(milliseconds(100));
        sim::Unplug(tracker);
    });
    char buffer[10];
    d2xx::Dword got = 0;
    EXPECT_NE(Api().FT_Read(h, buffer, 10, &got), d2xx::kOk);
    remover.join();
}

TEST_F(Bus, RemovalInTheMiddleOfAnExchange) {
    const d2xx::Handle h = Open(0);
    sim::Fault f;
    // The device is removed during the INPUTS_TEST exchange, after the command is logged. The log
    // therefore holds both commands, and the bus is left with only the FT232R.
    f.kind = sim::FaultKind::RemoveMidExchange;
    f.command = "INPUTS_TEST";
    sim::InjectFault(tracker, f);
    EXPECT_EQ(simtest::Ask(h, "START_TEST"), "TEST_STARTED");
    simtest::Send(h, "INPUTS_TEST");
    EXPECT_FALSE(sim::IsPlugged(tracker));
    char buffer[10];
    d2xx::Dword got = 0;
    EXPECT_NE(Api().FT_Read(h, buffer, 10, &got), d2xx::kOk);
    EXPECT_EQ(simtest::Count(), 1u);
    const auto log = sim::CommandLog(tracker);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].command, "INPUTS_TEST");
}

TEST_F(Bus, CommandLogKeepsOrderAndTimes) {
    const d2xx::Handle h = Open(0);
    simtest::Ask(h, "START_TEST");
    // The 30 ms sleep lets the log times differ by at least 25 ms, leaving slack for timer
    // resolution.
    std::this_thread::sleep_for(milliseconds(30));
    // An unknown command gets no reply, hence the short 50 ms wait, but it is still logged in
    // order.
    simtest::Ask(h, "NOT_A_COMMAND", 50);
    simtest::Ask(h, "STOP_CONTROL");
    const auto log = sim::CommandLog(tracker);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].command, "START_TEST");
    EXPECT_EQ(log[1].command, "NOT_A_COMMAND");
    EXPECT_EQ(log[2].command, "STOP_CONTROL");
    EXPECT_GE(log[1].timeMs - log[0].timeMs, 25u);
    EXPECT_GE(log[2].timeMs, log[1].timeMs);
    sim::ClearCommandLog(tracker);
    EXPECT_TRUE(sim::CommandLog(tracker).empty());
}

TEST_F(Bus, UnrelatedDeviceNeverAnswers) {
    // Index 1 is the FT232R: it logs what it is sent but never replies.
    const d2xx::Handle h = Open(1);
    EXPECT_EQ(simtest::Ask(h, "FL_READ_VERSION$", 150), "");
    ASSERT_EQ(sim::CommandLog(other).size(), 1u);
}

TEST_F(Bus, FramedRequestOverTheBus) {
    const d2xx::Handle h = Open(0);
    // The 16-byte header is "HDRV1.0" at bytes 0 to 6, 16 at bytes 8 and 10, 6 at byte 12, and the
    // checksum at bytes 14 and 15.
    std::string request(16, '\0');
    std::memcpy(request.data(), "HDRV1.0", 7);
    request[8] = 16;
    request[10] = 16;
    request[12] = 6;
    // Complement of the sum of the words 'DH','VR','.1','0', 16, 16, 6.
    std::uint32_t sum = 0;
    // Sums little-endian 16-bit words and folds the carry back each step: a ones'-complement sum.
    // The checksum bytes are still zero while summing. For example, the first word is 'H' | 'D' <<
    // 8 = 0x4448.
    for (std::size_t i = 0; i < 16; i += 2) {
        sum += static_cast<std::uint8_t>(request[i]) | (static_cast<std::uint8_t>(request[i + 1]) << 8);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    request[14] = static_cast<char>(~sum & 0xFF);
    request[15] = static_cast<char>((~sum >> 8) & 0xFF);
    // The request goes in two writes of 10 and 6 bytes. The log's single 16-byte entry shows the
    // tracker reassembles a framed request across writes.
    simtest::Send(h, request.substr(0, 10));
    simtest::Send(h, request.substr(10));
    // The reply is 492 bytes and starts with the same header text.
    std::string reply(492, '\0');
    d2xx::Dword got = 0;
    ASSERT_EQ(Api().FT_Read(h, reply.data(), 492, &got), d2xx::kOk);
    EXPECT_EQ(got, 492u);
    EXPECT_EQ(reply.substr(0, 7), "HDRV1.0");
    const auto log = sim::CommandLog(tracker);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].command, request);
}

}  // namespace
