// The device watcher's list comparison: a change in the driver's list is noticed within a period or two.
#include "device/device_watcher.h"

#include <QSignalSpy>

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

}  // namespace
