// One thread inside the driver at a time: the window's listing and the poll thread's exchanges never meet
// inside the library, and the window's thread gives up at once rather than wait for the tracker.
#include <atomic>
#include <chrono>
#include <thread>

#include "base/clock.h"
#include "link_fixture.h"

namespace {

// A table over the simulator's that counts the threads inside it and keeps each call there a little
// longer, so that two threads would meet.
namespace counting {

D2xxApi g_inner;
D2xxApi g_table;
std::atomic<int> g_inside{0};
std::atomic<int> g_most{0};
std::atomic<bool> g_inRead{false};

class Inside {
  public:
    Inside() {
        const int now = ++g_inside;
        int most = g_most.load();
        while (now > most && !g_most.compare_exchange_weak(most, now)) {
        }
    }
    ~Inside() { --g_inside; }
};

extern "C" {
d2xx::Status List(void* a, void* b, d2xx::Dword flags) {
    Inside in;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    return g_inner.FT_ListDevices(a, b, flags);
}
d2xx::Status Read(d2xx::Handle h, void* buffer, d2xx::Dword n, d2xx::Dword* got) {
    Inside in;
    g_inRead = true;
    const d2xx::Status status = g_inner.FT_Read(h, buffer, n, got);
    g_inRead = false;
    return status;
}
d2xx::Status Write(d2xx::Handle h, void* buffer, d2xx::Dword n, d2xx::Dword* put) {
    Inside in;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    return g_inner.FT_Write(h, buffer, n, put);
}
d2xx::Status Status(d2xx::Handle h, d2xx::Dword* rx, d2xx::Dword* tx, d2xx::Dword* ev) {
    Inside in;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    return g_inner.FT_GetStatus(h, rx, tx, ev);
}
}

const D2xxApi& Install(const D2xxApi& inner) {
    g_inner = inner;
    g_table = inner;
    g_table.FT_ListDevices = List;
    g_table.FT_Read = Read;
    g_table.FT_Write = Write;
    g_table.FT_GetStatus = Status;
    g_inside = 0;
    g_most = 0;
    g_inRead = false;
    return g_table;
}

}  // namespace counting

class DriverLockTest : public ::testing::Test {
  protected:
    DriverLockTest() : link(&counting::Install(sim::Table())) {
        sim::ResetBus();
        link.DescriptionPrefix = QStringLiteral("Orvantrix");
    }
    ~DriverLockTest() override { link.CloseDevice(); }

    // The tracker found, identified and held open as by the poll thread.
    void ConnectAndOpen() {
        tracker = AddQuietTracker("OV000001", 3, 9);
        link.CheckDevice(view);
        ASSERT_EQ(view.connectedStates, 1);
        ASSERT_TRUE(link.OpenDevice());
        view.pollThreadHoldsLink = true;
    }

    DeviceLink link;
    RecordingDeviceView view;
    sim::DeviceId tracker = 0;
};

TEST_F(DriverLockTest, ListingNeverMeetsAnExchangeInsideTheDriver) {
    ConnectAndOpen();
    sim::SetReplyOverride(tracker, "ECHO", {"ECHOED"});
    std::atomic<bool> stop{false};
    std::thread poll([&] {
        char reply[64];
        std::uint32_t received = 0;
        while (!stop) {
            link.Port().SendCommand("ECHO");
            link.Port().ReadReply(reply, sizeof reply, received, 50);
        }
    });
    const std::uint32_t start = SystemClock::Shared().Now();
    while (Elapsed(start, SystemClock::Shared().Now()) < 400) {
        link.ListDevices();
        link.CheckDevice(view);
    }
    stop = true;
    poll.join();
    EXPECT_EQ(counting::g_most.load(), 1);
    EXPECT_TRUE(link.Connected);
}

TEST_F(DriverLockTest, WindowGivesUpAtOnceWhileThePollThreadWaitsInARead) {
    ConnectAndOpen();
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "", .count = -1});
    std::thread poll([&] {
        char reply[100];
        link.Port().SendCommand("FL_READ_VERSION$");
        link.Port().ReadRaw(reply, sizeof reply);  // a silent tracker: the read lasts its whole time-out
    });
    const std::uint32_t waitStart = SystemClock::Shared().Now();
    while (!counting::g_inRead && Elapsed(waitStart, SystemClock::Shared().Now()) < 5000) SystemClock::Shared().Sleep(1);
    ASSERT_TRUE(counting::g_inRead);

    const std::uint32_t start = SystemClock::Shared().Now();
    std::optional<std::vector<std::string>> list;
    EXPECT_FALSE(link.TryListDevices(list));
    EXPECT_FALSE(list.has_value()) << "untouched";
    link.CheckDevice(view);
    const std::uint32_t took = Elapsed(start, SystemClock::Shared().Now());
    const bool stillReading = counting::g_inRead;
    poll.join();

    EXPECT_TRUE(stillReading) << "the window's calls returned before the read ended, " << took << " ms";
    EXPECT_TRUE(link.Connected) << "a check that could not look decides nothing";
    EXPECT_EQ(view.disconnectedStates, 0);
    EXPECT_TRUE(link.CheckPending()) << "and asks to be repeated";
    EXPECT_EQ(counting::g_most.load(), 1);

    // Once the read is over, the listing goes through again.
    EXPECT_TRUE(link.TryListDevices(list));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->size(), 1u);
}

}  // namespace
