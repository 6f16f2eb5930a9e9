// The device watcher's list comparison: a change in the driver's list is noticed within a period or two.
#include "device/device_watcher.h"

#include <stdlib.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <thread>

#include "device/kernel_serial_table.h"
#include "link_fixture.h"
#include "support/fake_sysfs.h"

namespace {

// Polling period handed to each watcher; the quiet checks wait eight or four periods, 400 or 200
// ms, to show that no signal comes.
constexpr int kPeriodMs = 50;
// Upper bound for a wait that should succeed; Noticed returns as soon as the signal arrives, so
// the bound only costs time when the watcher stays silent.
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
    // Cleared so that the next Noticed needs a fresh signal; with the unplug's signal still
    // recorded, isEmpty would be false and the wait would be skipped.
    changed.clear();
    sim::Plug(tracker);
    EXPECT_TRUE(Noticed(changed));
    changed.clear();
    // A second device raises the count, the third kind of change after a removal and a return.
    sim::AddDevice("FT232R USB UART", "OTHER");
    EXPECT_TRUE(Noticed(changed));
}

TEST_F(DeviceWatcherTest, DescriptionChangeAtTheSameCountIsNoticed) {
    const sim::DeviceId tracker = AddTracker();
    DeviceWatcher watcher(link, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    // The count stays at one and only the description goes, so the comparison has to look at more
    // than the number of devices.
    sim::SetOpenFailure(tracker, d2xx::kDeviceNotOpened);  // the serial driver takes it: no description
    EXPECT_TRUE(Noticed(changed));
}

TEST_F(DeviceWatcherTest, QuietBusGivesNoNotice) {
    AddTracker();
    DeviceWatcher watcher(link, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    // Eight periods without a signal: with the bus unchanged, the list the watcher first reads is
    // not reported as a change.
    EXPECT_FALSE(changed.wait(kPeriodMs * 8));
}

TEST_F(DeviceWatcherTest, PendingCheckIsAskedForAgain) {
    AddTracker();
    view.pollThreadHoldsLink = true;  // a thread still ending: the check cannot search
    // The check cannot search and stays pending; the watcher is then expected to signal for it
    // even though the list is unchanged.
    link.CheckDevice(view);
    ASSERT_TRUE(link.CheckPending());
    DeviceWatcher watcher(link, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    EXPECT_TRUE(Noticed(changed));

    view.pollThreadHoldsLink = false;
    link.CheckDevice(view);
    // Once the repeated check goes through, nothing is pending and the unchanged list must stay
    // silent for 400 ms.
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
    // sinceTick.restart returns the time since the previous 10 ms tick, so longestGap is the
    // longest the event loop was held while Noticed waited.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(10);
    const bool noticed = Noticed(changed);
    // Read right after the signal: true means the change was found only once the silent read had
    // ended.
    const bool afterTheRead = readDone;
    ticker.stop();
    poll.join();

    EXPECT_TRUE(noticed);
    EXPECT_TRUE(afterTheRead) << "compared while the other thread was inside the driver";
    EXPECT_LT(longestGap, 500) << "the window waited for the driver";
}

// The comparison covers the kernel binding's serial ports as well as FTDI's list.
TEST_F(DeviceWatcherTest, SerialPortComingAndGoingIsNoticed) {
    QTemporaryDir roots;
    ASSERT_TRUE(roots.isValid());
    const std::string sysfs = roots.filePath("sys").toStdString();
    std::filesystem::create_directories(sysfs);
    // Set before KernelSerialTable is built so that it reads the temporary tree; the third
    // argument 1 overwrites any earlier value.
    setenv("ORV_SYSFS_ROOT", sysfs.c_str(), 1);
    AddTracker();
    // A link over both the D2XX table and the kernel table, so that the watcher's comparison also
    // covers serial ports.
    DeviceLink both(&api_, &KernelSerialTable(), SystemClock::Shared());
    DeviceWatcher watcher(both, nullptr, kPeriodMs);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    // Four periods with the unchanged tree must pass without a signal before any port is added.
    EXPECT_FALSE(changed.wait(kPeriodMs * 4));

    FakeSysfs tree(sysfs);
    // An all-default port, which the removal below expects to be named ttyUSB0.
    tree.AddUsbSerialPort({});
    EXPECT_TRUE(Noticed(changed));
    changed.clear();
    // Removing only the class/tty entry is enough for the port to drop out of the list.
    std::filesystem::remove(std::filesystem::path(sysfs) / "class" / "tty" / "ttyUSB0");
    EXPECT_TRUE(Noticed(changed));
    unsetenv("ORV_SYSFS_ROOT");
}

}  // namespace
