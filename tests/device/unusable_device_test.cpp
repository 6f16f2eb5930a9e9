// A device that the driver lists but that cannot be opened: the status line says why.
#include <ostream>

#include "link_fixture.h"

namespace {

using UnusableDeviceTest = LinkTest;

// Chooses how the test blocks the device before the check.
enum class Blocked {
    TrackerOpenFails,      // the tracker, with the driver's open failure below
    TrackerOpenElsewhere,  // the tracker, already opened by another program
    UnnamedOpenFails,      // an FTDI device listed without a description
};

// expected points at one of DeviceLink's status texts; the test compares the view's status line to
// it.
struct UnusableCase {
    const char* name;
    Blocked blocked;
    d2xx::Status openFailure;
    const QString* expected;
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableDeviceTable : public LinkTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableDeviceTable, StatusLineSaysWhatToDo) {
    const UnusableCase& c = GetParam();
    // Every case except UnnamedOpenFails uses the tracker; the unnamed case lists a device with an
    // empty description.
    const bool tracker = c.blocked != Blocked::UnnamedOpenFails;
    const sim::DeviceId device = tracker ? AddTracker() : sim::AddDevice("", "NONAME");
    d2xx::Handle elsewhere = nullptr;
    if (c.blocked == Blocked::TrackerOpenElsewhere) {
        // Opening list index 0, the only device listed, holds the tracker the way another program
        // would.
        ASSERT_EQ(sim::Table().FT_Open(0, &elsewhere), d2xx::kOk);
    } else {
        // Makes the link's own open attempt fail with the case's driver status.
        sim::SetOpenFailure(device, c.openFailure);
    }
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(view.status.text, *c.expected);
    EXPECT_TRUE(view.status.isError);
    // A failed check must leave the port without a handle.
    EXPECT_EQ(link.Port().Handle(), nullptr);

    // Released: the next check finds the tracker, or puts the disconnected text back.
    if (elsewhere) sim::Table().FT_Close(elsewhere);
    // A status of 0 clears the open failure, so the device opens normally from now on.
    sim::SetOpenFailure(device, 0);
    if (tracker) {
        link.CheckDevice(view);
        // The tracker is found at once, either after being released elsewhere or once its open
        // failure is cleared.
        EXPECT_EQ(view.connectedStates, 1);
        return;
    }
    // An unnamed device lists the same held or released, and an unchanged list keeps the last diagnosis
    // (nobody's device is opened again for nothing); plugged in again, it is diagnosed afresh.
    link.CheckDevice(view);
    EXPECT_EQ(view.status.text, *c.expected);
    // Still one open: the unchanged list kept the earlier diagnosis, and the device was not opened
    // again.
    EXPECT_EQ(spy::Snapshot().opens.size(), 1u);
    // Unplugging and plugging back in changes the list, so the device is opened again, now
    // successfully, giving two opens.
    sim::Unplug(device);
    link.CheckDevice(view);
    sim::Plug(device);
    link.CheckDevice(view);
    EXPECT_EQ(spy::Snapshot().opens.size(), 2u);
    // After the checks around the unplug, the status line is back to the plain disconnected text
    // and is no longer an error.
    EXPECT_EQ(view.disconnectedStates, 1);
    EXPECT_EQ(view.status.text, QStringLiteral("Устройство отключено"));
    EXPECT_FALSE(view.status.isError);
}

// The kernel's serial driver also hides the tracker's description, so the tracker it holds is known to the
// program only as an unnamed FTDI device.
INSTANTIATE_TEST_SUITE_P(
    Causes, UnusableDeviceTable,
    ::testing::Values(UnusableCase{"TrackerHeldBySerialDriver", Blocked::TrackerOpenFails,
                                   d2xx::kDeviceNotOpened, &DeviceLink::kUnnamedBusyText},
                      UnusableCase{"TrackerWithoutAccessRights", Blocked::TrackerOpenFails,
                                   d2xx::kDeviceNotFound, &DeviceLink::kTrackerNoAccessText},
                      UnusableCase{"TrackerOpenInAnotherProgram", Blocked::TrackerOpenElsewhere, d2xx::kOk,
                                   &DeviceLink::kTrackerBusyText},
                      UnusableCase{"UnnamedDeviceHeldBySerialDriver", Blocked::UnnamedOpenFails,
                                   d2xx::kDeviceNotOpened, &DeviceLink::kUnnamedBusyText},
                      UnusableCase{"UnnamedDeviceWithoutAccessRights", Blocked::UnnamedOpenFails,
                                   d2xx::kDeviceNotFound, &DeviceLink::kUnnamedNoAccessText}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// An unrelated FTDI adapter that fails to open does not keep the tracker from connecting.
TEST_F(UnusableDeviceTest, UnrelatedDeviceHeldBySerialDriverDoesNotHideAWorkingTracker) {
    const sim::DeviceId other = sim::AddDevice("FT232R USB UART", "OTHER");
    sim::SetOpenFailure(other, d2xx::kDeviceNotOpened);
    AddTracker();
    link.CheckDevice(view);
    EXPECT_EQ(view.connectedStates, 1);
    EXPECT_EQ(view.status.text, QStringLiteral("Устройство подключено"));
    EXPECT_FALSE(view.status.isError);
}

// Its description is known and is not the tracker's, so there is no reason to open it.
TEST_F(UnusableDeviceTest, NamedUnrelatedDeviceIsNeverOpened) {
    sim::AddDevice("FT232R USB UART", "OTHER");
    link.CheckDevice(view);
    EXPECT_TRUE(spy::Snapshot().opens.empty());
    EXPECT_TRUE(view.events.isEmpty()) << "no tracker, nothing wrong: silence";
}

// An unnamed device is opened to check whether it can be used; when it opens, it is closed again
// without a reset, and no event is raised.
TEST_F(UnusableDeviceTest, UnnamedDeviceThatOpensIsClosedWithoutResetAndNotReported) {
    sim::AddDevice("", "NONAME");
    link.CheckDevice(view);
    const spy::Record record = spy::Snapshot();
    EXPECT_EQ(record.opens.size(), 1u);
    EXPECT_EQ(record.closes, 1);
    EXPECT_EQ(record.resets, 0) << "somebody else's device is not reset";
    EXPECT_TRUE(view.events.isEmpty());
}

TEST_F(UnusableDeviceTest, RepeatedSearchesOpenAnUnnamedDeviceOnceWhileTheListStaysTheSame) {
    const sim::DeviceId held = sim::AddDevice("", "HELD");
    sim::SetOpenFailure(held, d2xx::kDeviceNotOpened);
    for (int i = 0; i < 3; ++i) {
        link.CheckDevice(view);
        EXPECT_EQ(view.status.text, DeviceLink::kUnnamedBusyText) << "search " << i + 1;
        EXPECT_TRUE(view.status.isError);
    }
    // opens records the list index of each open: three searches over the same list open index 0
    // only once.
    EXPECT_EQ(spy::Snapshot().opens, std::vector<int>{0});
}

TEST_F(UnusableDeviceTest, DeviceThatOpenedFineIsNotOpenedAgainWhenTheListChanges) {
    sim::AddDevice("", "FINE");
    link.CheckDevice(view);
    ASSERT_EQ(spy::Snapshot().opens, std::vector<int>{0});
    EXPECT_TRUE(view.events.isEmpty());

    const sim::DeviceId held = sim::AddDevice("", "HELD");
    sim::SetOpenFailure(held, d2xx::kDeviceNotFound);
    link.CheckDevice(view);
    // Only index 1 is opened; the device at index 0 opened fine before and is not tried again.
    EXPECT_EQ(spy::Snapshot().opens, (std::vector<int>{0, 1})) << "only the new device is tried";
    EXPECT_EQ(view.status.text, DeviceLink::kUnnamedNoAccessText);

    // The held device goes: the one that opened fine is still not opened again.
    sim::Unplug(held);
    link.CheckDevice(view);
    EXPECT_EQ(spy::Snapshot().opens, (std::vector<int>{0, 1}));
    EXPECT_EQ(view.status.text, QStringLiteral("Устройство отключено"));
    EXPECT_FALSE(view.status.isError);
}

// Both unnamed devices have an empty serial, so index 0 is remembered by its place in the list.
TEST_F(UnusableDeviceTest, DeviceWithoutSerialIsKnownByItsPlaceInTheList) {
    sim::AddDevice("", "");
    link.CheckDevice(view);
    ASSERT_EQ(spy::Snapshot().opens, std::vector<int>{0});
    const sim::DeviceId named = sim::AddDevice("FT232R USB UART", "NAMED");
    link.CheckDevice(view);
    EXPECT_EQ(spy::Snapshot().opens, std::vector<int>{0}) << "same place, same device";
    sim::Unplug(named);
    sim::AddDevice("", "");
    link.CheckDevice(view);
    // The new unnamed device is opened at index 1 as a device it has not seen before.
    EXPECT_EQ(spy::Snapshot().opens, (std::vector<int>{0, 1})) << "a device at a new place is tried";
}

// With the tracker connected, a failure on another device raises no event.
TEST_F(UnusableDeviceTest, KnownTrackerIsNotReportedWhileConnected) {
    const sim::DeviceId other = sim::AddDevice("FT232R USB UART", "OTHER");
    AddTracker();
    link.CheckDevice(view);
    ASSERT_EQ(view.connectedStates, 1);
    sim::SetOpenFailure(other, d2xx::kDeviceNotOpened);
    view.events.clear();
    link.CheckDevice(view);
    EXPECT_TRUE(view.events.isEmpty());
}

}  // namespace
