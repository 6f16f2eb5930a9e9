// The kernel binding's reads and writes on a pseudo-terminal: FT_Read returns when n bytes arrived or the
// time-out passed, with the count; a port that goes away fails every call instead of hanging.
#include <chrono>
#include <future>
#include <thread>

#include "kernel_port_fixture.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

struct ReadResult {
    d2xx::Status status = 99;
    std::string bytes;
    Clock::duration took{};
};

class KernelRead : public KernelPortTest {
  protected:
    void SetUp() override {
        KernelPortTest::SetUp();
        ASSERT_EQ(OpenFirst(), d2xx::kOk);
    }

    // The second argument is the write time-out, kept at 200 ms.
    void SetReadTimeout(d2xx::Dword ms) { ASSERT_EQ(api.FT_SetTimeouts(handle, ms, 200), d2xx::kOk); }

    ReadResult Read(d2xx::Dword n) {
        ReadResult r;
        std::string buffer(n, '\0');
        // got starts far above any n; if FT_Read left it unwritten, the substring would keep the
        // whole buffer and the byte checks would fail.
        d2xx::Dword got = 12345;
        const auto start = Clock::now();
        r.status = api.FT_Read(handle, buffer.data(), n, &got);
        r.took = Clock::now() - start;
        r.bytes = buffer.substr(0, got);
        return r;
    }

    // The read on another thread, so that the test can act while it waits; a read that never ends fails
    // the test instead of hanging it.
    std::future<ReadResult> ReadLater(d2xx::Dword n) {
        // std::launch::async forces a new thread, so the read really blocks elsewhere while the
        // test feeds the pseudo-terminal.
        return std::async(std::launch::async, [this, n] { return Read(n); });
    }
    static ReadResult Finished(std::future<ReadResult>& read) {
        if (read.wait_for(10s) != std::future_status::ready) {
            ADD_FAILURE() << "the read did not end";
            // A future from std::async waits for its thread when destroyed, so returning would
            // only hang later; aborting ends the run at once.
            std::abort();  // the thread would outlive the fixture
        }
        return read.get();
    }
};

TEST_F(KernelRead, NBytesThatAreThereReturnAtOnce) {
    SetReadTimeout(5000);
    pty.Send("KTVR-3.09 and more");
    // Of the 18 bytes sent, nine are taken here and the other nine stay queued for the second
    // read.
    const ReadResult r = Read(9);
    EXPECT_EQ(r.status, d2xx::kOk);
    EXPECT_EQ(r.bytes, "KTVR-3.09");
    EXPECT_LT(r.took, 4s) << "the read does not wait for its time-out once n bytes are there";
    EXPECT_EQ(Read(9).bytes, " and more") << "the rest stays queued for the next read";
}

TEST_F(KernelRead, FewerBytesReturnWithTheirCountWhenTheTimeoutPasses) {
    SetReadTimeout(200);
    pty.Send("KTVR");
    // Only 4 of the 100 bytes asked ever come, so the read ends on its 200 ms time-out; 190 ms
    // leaves room for timer slack.
    const ReadResult r = Read(100);
    EXPECT_EQ(r.status, d2xx::kOk);
    EXPECT_EQ(r.bytes, "KTVR");
    EXPECT_GE(r.took, 190ms) << "the read waited for more until the time-out";
}

TEST_F(KernelRead, NothingReturnsZeroBytesWhenTheTimeoutPasses) {
    SetReadTimeout(100);
    const ReadResult r = Read(100);
    EXPECT_EQ(r.status, d2xx::kOk);
    EXPECT_EQ(r.bytes, "");
    EXPECT_GE(r.took, 90ms);
    EXPECT_LT(r.took, 5s);
}

TEST_F(KernelRead, BytesArrivingInPiecesAreGatheredUntilNHaveCome) {
    SetReadTimeout(5000);
    // The three pieces make 15 bytes after three 30 ms pauses; the read of 12 returns at the
    // twelfth byte with "INPUTS_STATE", leaving ":1," queued.
    auto read = ReadLater(12);
    for (const char* piece : {"INPUTS", "_STA", "TE:1,"}) {
        std::this_thread::sleep_for(30ms);
        pty.Send(piece);
    }
    const ReadResult r = Finished(read);
    EXPECT_EQ(r.status, d2xx::kOk);
    EXPECT_EQ(r.bytes, "INPUTS_STATE");
    EXPECT_GE(r.took, 80ms) << "the read waited for the later pieces";
    EXPECT_LT(r.took, 4s);
}

TEST_F(KernelRead, ANewHandleWaitsWithoutBoundForItsBytes) {
    // The fixture's SetUp sets no time-out, so this handle has none.
    auto read = ReadLater(5);
    EXPECT_EQ(read.wait_for(300ms), std::future_status::timeout) << "no time-out set: still waiting";
    pty.Send("hello");
    const ReadResult r = Finished(read);
    EXPECT_EQ(r.status, d2xx::kOk);
    EXPECT_EQ(r.bytes, "hello");
}

TEST_F(KernelRead, RemovalEndsAWaitWithoutBoundAsAFailure) {
    auto read = ReadLater(100);
    // The two bytes already there do not turn the failure into a short success: closing the master
    // gives kIoError.
    pty.Send("KT");
    std::this_thread::sleep_for(100ms);
    pty.CloseMaster();
    const ReadResult r = Finished(read);
    EXPECT_EQ(r.status, d2xx::kIoError);
}

TEST_F(KernelRead, AfterRemovalEveryCallFails) {
    SetReadTimeout(1000);
    pty.CloseMaster();
    const ReadResult r = Read(10);
    EXPECT_EQ(r.status, d2xx::kIoError);
    EXPECT_LT(r.took, 900ms) << "a port that is gone does not wait for the time-out";
    d2xx::Dword rx = 0, tx = 0, event = 0, written = 0;
    EXPECT_EQ(api.FT_GetStatus(handle, &rx, &tx, &event), d2xx::kIoError);
    EXPECT_EQ(api.FT_GetQueueStatus(handle, &rx), d2xx::kIoError);
    char command[] = "INPUTS_TEST";
    EXPECT_EQ(api.FT_Write(handle, command, 11, &written), d2xx::kIoError);
    EXPECT_EQ(api.FT_ResetDevice(handle), d2xx::kIoError);
    // Close still succeeds on a port that is gone; the handle is cleared so TearDown does not
    // close it a second time.
    EXPECT_EQ(api.FT_Close(handle), d2xx::kOk);
    handle = nullptr;
}

TEST_F(KernelRead, ClosingTheHandleEndsAReadOnAnotherThread) {
    auto read = ReadLater(100);
    EXPECT_EQ(read.wait_for(100ms), std::future_status::timeout);
    EXPECT_EQ(api.FT_Close(handle), d2xx::kOk);
    const ReadResult r = Finished(read);
    // Cleared only after Finished, so TearDown does not close a handle that is already closed.
    handle = nullptr;
    EXPECT_EQ(r.status, d2xx::kIoError);
}

TEST_F(KernelRead, ZeroBytesAskedReturnAtOnce) {
    const ReadResult r = Read(0);
    EXPECT_EQ(r.status, d2xx::kOk);
    EXPECT_EQ(r.bytes, "");
    d2xx::Dword got = 7;
    // A null buffer with a nonzero count is refused, and the count is still written as 0.
    EXPECT_EQ(api.FT_Read(handle, nullptr, 5, &got), d2xx::kInvalidParameter);
    EXPECT_EQ(got, 0u);
}

TEST_F(KernelRead, WrittenBytesReachTheOtherSideAsTheyAre) {
    // The s suffix keeps the string past its embedded zero bytes; built from a plain literal, it
    // would end at the first one.
    const std::string command = "HDRV1.0\x1c\x00\x06\x00 binary\xff"s;  // zero bytes and all
    EXPECT_EQ(Write(command), command.size());
    EXPECT_EQ(pty.Receive(2s), command);
}

TEST_F(KernelRead, StatusCountsTheBytesWaiting) {
    d2xx::Dword rx = 99, tx = 99, event = 99;
    ASSERT_EQ(api.FT_GetStatus(handle, &rx, &tx, &event), d2xx::kOk);
    EXPECT_EQ(rx, 0u);
    EXPECT_EQ(event, 0u);
    pty.Send("COUNTERS_STATE:1;");
    // Bytes cross the pseudo-terminal asynchronously, so the loop polls up to 400 times at 5 ms,
    // about 2 s, for all 17 bytes of the message.
    for (int i = 0; i < 400 && rx < 17; ++i) {
        std::this_thread::sleep_for(5ms);
        ASSERT_EQ(api.FT_GetStatus(handle, &rx, &tx, &event), d2xx::kOk);
    }
    EXPECT_EQ(rx, 17u);
    SetReadTimeout(100);
    EXPECT_EQ(Read(rx).bytes, "COUNTERS_STATE:1;");
}

}  // namespace
