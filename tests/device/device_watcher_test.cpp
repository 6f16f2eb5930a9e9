// The device watcher's list comparison: a change in the driver's list is noticed within a period or two.
#include "device/device_watcher.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <atomic>
#include <thread>

#include "link_fixture.h"

namespace {

constexpr int kPeriodMs = 50;
constexpr int kGenerousMs = 3000;

class DeviceWatcherTest : public LinkTest {
  protected:
    // Runs the event loop until the watcher has spoken or the bound has passed.
    static bool Noticed(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(kGenerousMs); }
};

TEST_F(DeviceWatcherTest, PlugAndUnplugAreNoticed) {
    const sim::DeviceId tracker = AddTracker();
    DeviceWatcher watcher(link, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);

    sim::Unplug(tracker);
    EXPECT_TRUE(Noticed(changed));
    changed.clear();
    sim::Plug(tracker);
    EXPECT_TRUE(Noticed(changed));
    changed.clear();
    sim::AddDevice("FT232R USB UART", "OTHER");
    EXPECT_TRUE(Noticed(changed));
}

TEST_F(DeviceWatcherTest, DescriptionChangeAtTheSameCountIsNoticed) {
    const sim::DeviceId tracker = AddTracker();
    DeviceWatcher watcher(link, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    sim::SetOpenFailure(tracker, d2xx::kDeviceNotOpened);  // the serial driver takes it: no description
    EXPECT_TRUE(Noticed(changed));
}

TEST_F(DeviceWatcherTest, QuietBusGivesNoNotice) {
    AddTracker();
    DeviceWatcher watcher(link, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    EXPECT_FALSE(changed.wait(kPeriodMs * 8));
}

TEST_F(DeviceWatcherTest, PendingCheckIsAskedForAgain) {
    AddTracker();
    view.pollThreadHoldsLink = true;  // a thread still ending: the check cannot search
    link.CheckDevice(view);
    ASSERT_TRUE(link.CheckPending());
    DeviceWatcher watcher(link, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    EXPECT_TRUE(Noticed(changed));

    view.pollThreadHoldsLink = false;
    link.CheckDevice(view);
    ASSERT_FALSE(link.CheckPending());
    changed.clear();
    EXPECT_FALSE(changed.wait(kPeriodMs * 8));
}

TEST_F(DeviceWatcherTest, ComparisonWaitsNeitherForNorBesideAThreadInsideTheDriver) {
    sim::DeviceId tracker = 0;
    ConnectAndOpenAsPollThread(tracker);
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "", .count = -1});
    DeviceWatcher watcher(link, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    spy::Clear();
    std::atomic<bool> readDone{false};
    std::thread poll([&] {
        char reply[100];
        link.Port().SendCommand("FL_READ_VERSION$");
        link.Port().ReadRaw(reply, sizeof reply);  // silent: the whole read time-out, inside the driver
        readDone = true;
    });
    while (spy::Snapshot().reads.empty()) std::this_thread::yield();
    sim::AddDevice("FT232R USB UART", "OTHER");

    // The window's loop keeps turning while the comparisons are skipped.
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(10);
    const bool noticed = Noticed(changed);
    const bool afterTheRead = readDone;
    ticker.stop();
    poll.join();

    EXPECT_TRUE(noticed);
    EXPECT_TRUE(afterTheRead) << "compared while the other thread was inside the driver";
    EXPECT_LT(longestGap, 500) << "the window waited for the driver";
}

}  // namespace
