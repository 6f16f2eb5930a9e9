// Supervision of the tracker: found, identified, probed, seen missing; the check while polling runs.
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "link_fixture.h"

namespace {

using CheckDeviceTest = LinkTest;

// The first check searches, opens, and identifies the tracker by its serial; the device stays
// closed afterwards.
TEST_F(CheckDeviceTest, FindsAndIdentifiesThenOnlyProbes) {
    const sim::DeviceId tracker = AddTracker("OV777");
    link.CheckDevice(view);
    ASSERT_EQ(view.connectedStates, 1);
    EXPECT_EQ(view.serial, QStringLiteral("OV777"));
    EXPECT_EQ(link.DeviceIndex, 0);

    spy::Clear();
    sim::ClearCommandLog(tracker);
    // A second check on a known tracker sends no command: it only opens index 0 and closes it
    // again, leaving no handle.
    link.CheckDevice(view);
    EXPECT_EQ(view.connectedStates, 1) << "a known tracker is never identified again";
    EXPECT_TRUE(sim::CommandLog(tracker).empty());
    const spy::Record record = spy::Snapshot();
    EXPECT_EQ(record.opens, std::vector<int>{0});
    EXPECT_EQ(record.closes, 1);
    EXPECT_EQ(link.Port().Handle(), nullptr);
}

TEST_F(CheckDeviceTest, FoundButNotIdentifiedStaysThatWayUntilSeenMissing) {
    const sim::DeviceId tracker = AddTracker();
    // A garbled version reply leaves the tracker found (Connected) but not identified, with an
    // error status.
    sim::SetReplyOverride(tracker, "FL_READ_VERSION$", {"garbage!!"});
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(view.status.text, QStringLiteral("Ошибка чтения версии прошивки"));
    EXPECT_TRUE(view.status.isError);
    EXPECT_EQ(view.connectedStates, 0);

    // The tracker would answer now, but a later check only probes it.
    sim::SetReplyOverride(tracker, "FL_READ_VERSION$", {});
    sim::ClearCommandLog(tracker);
    link.CheckDevice(view);
    EXPECT_TRUE(sim::CommandLog(tracker).empty());
    EXPECT_EQ(view.connectedStates, 0);
    EXPECT_EQ(view.status.text, QStringLiteral("Ошибка чтения версии прошивки"));

    // Only an unplug seen by a check, then a plug, leads to a fresh search that identifies it.
    sim::Unplug(tracker);
    link.CheckDevice(view);
    EXPECT_EQ(view.disconnectedStates, 1);
    sim::Plug(tracker);
    link.CheckDevice(view);
    EXPECT_EQ(view.connectedStates, 1);
    EXPECT_EQ(link.FirmwareVersion, 309u);
}

TEST_F(CheckDeviceTest, RemovalShowsTheDisconnectedState) {
    const sim::DeviceId tracker = AddTracker();
    // Removal clears the index to -1 and reports a plain status, not an error.
    link.CheckDevice(view);
    ASSERT_EQ(view.connectedStates, 1);
    sim::Unplug(tracker);
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(link.DeviceIndex, -1);
    EXPECT_EQ(view.disconnectedStates, 1);
    EXPECT_EQ(view.status.text, QStringLiteral("Устройство отключено"));
    EXPECT_FALSE(view.status.isError);
    EXPECT_EQ(link.Port().Handle(), nullptr);

    // The next check searches again and finds nothing: silently.
    view.events.clear();
    // With no tracker known, a search that finds none emits no state change, so the view sees no
    // event.
    link.CheckDevice(view);
    EXPECT_TRUE(view.events.isEmpty());
}

TEST_F(CheckDeviceTest, AnotherDeviceThatTookTheTrackersIndexIsNotTheTracker) {
    // The tracker is listed second, so its remembered index is 1.
    sim::AddDevice("FT232R USB UART", "FIRST");
    const sim::DeviceId tracker = AddTracker();
    sim::AddDevice("USB <-> Serial", "THIRD");
    link.CheckDevice(view);
    ASSERT_EQ(link.DeviceIndex, 1);
    ASSERT_EQ(view.connectedStates, 1);

    // A device that opens at the remembered index is not taken for the tracker: the check reports
    // a disconnect instead.
    sim::Unplug(tracker);  // the third device moves up to index 1 and opens fine
    ASSERT_EQ(link.ListDevices()->at(1), "USB <-> Serial");
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(view.disconnectedStates, 1);
    EXPECT_EQ(view.status.text, QStringLiteral("Устройство отключено"));
}

TEST_F(CheckDeviceTest, TrackerMovedByAnAdapterPluggedAheadIsFoundAgainInTheSameCheck) {
    // Unplugged at once, the other adapter leaves the tracker at index 0 for the first check.
    const sim::DeviceId other = sim::AddDevice("FT232R USB UART", "AHEAD");
    sim::Unplug(other);
    const sim::DeviceId tracker = AddTracker();
    link.CheckDevice(view);
    ASSERT_EQ(link.DeviceIndex, 0);
    ASSERT_EQ(view.connectedStates, 1);

    sim::Plug(other);  // lists ahead of the tracker, which moves to index 1
    sim::ClearCommandLog(tracker);
    view.events.clear();
    // One check reports the loss at index 0, searches, finds the tracker at index 1 and identifies
    // it again, so events run from disconnected to connected.
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(link.DeviceIndex, 1);
    EXPECT_EQ(view.events.first(), "disconnected") << view.events.join(", ").toStdString();
    EXPECT_EQ(view.events.last(), "connected");
    EXPECT_EQ(Count(sim::CommandLog(tracker), "FL_READ_VERSION$"), 1) << "identified again";
    EXPECT_EQ(link.Port().Handle(), nullptr);
}

TEST_F(CheckDeviceTest, EveryOpeningSetsTheTimeouts) {
    // With a one-millisecond default read timeout, any opening that did not set its own timeouts
    // would show up in the recorded pairs.
    sim::SetDefaultReadTimeoutMs(
        1);  // an opening without time-outs then fails the count below, not the clock
    AddTracker();
    link.CheckDevice(view);          // search, identification
    link.CheckDevice(view);          // probe
    ASSERT_TRUE(link.OpenDevice());  // as the poll thread opens
    link.CloseDevice();
    const spy::Record record = spy::Snapshot();
    // Four openings: search, identification, probe and OpenDevice, each setting the same timeout
    // pair.
    ASSERT_EQ(record.opens.size(), 4u);
    EXPECT_EQ(record.timeouts, (decltype(record.timeouts)(4, {1000, 200})));
}

TEST_F(CheckDeviceTest, OpenDeviceNeedsAKnownTracker) {
    AddTracker();
    // Before any check, no index is known, so OpenDevice fails without opening anything.
    EXPECT_FALSE(link.OpenDevice()) << "nothing found yet";
    link.CheckDevice(view);
    // Clearing the index by hand makes OpenDevice refuse again, so only the two openings from the
    // check are counted.
    link.DeviceIndex = -1;
    EXPECT_FALSE(link.OpenDevice());
    EXPECT_EQ(spy::Snapshot().opens.size(), 2u) << "search and identification only";
}

// --- While a poll thread holds the link
// ---------------------------------------------------------------------

class PollingCheckTest : public LinkTest {
  protected:
    // Connects the tracker and leaves it open as a poll thread would, then clears the spy so each
    // test counts only its own calls.
    void SetUp() override {
        ConnectAndOpenAsPollThread(tracker);
        pollHandle = link.Port().Handle();
        view.pollThreadHoldsLink = true;
        spy::Clear();
    }

    // Checks that the check did not open, close, reset or replace the handle the poll thread owns.
    void ExpectHandleUntouched() {
        const spy::Record record = spy::Snapshot();
        EXPECT_TRUE(record.opens.empty());
        EXPECT_EQ(record.closes, 0);
        EXPECT_EQ(record.resets, 0);
        EXPECT_EQ(link.Port().Handle(), pollHandle);
    }

    sim::DeviceId tracker = 0;
    d2xx::Handle pollHandle = nullptr;
};

TEST_F(PollingCheckTest, PresentTrackerStaysConnectedWithoutBeingOpened) {
    // Adding an unrelated device changes the list, yet the tracker, still present, is neither
    // reopened nor disconnected.
    sim::AddDevice("FT232R USB UART", "OTHER");  // an unrelated device's notice
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(view.disconnectedStates, 0);
    ExpectHandleUntouched();
    // The poll thread's handle still works.
    link.Port().SendCommand("FL_READ_VERSION$");
    char reply[1024];
    std::uint32_t received = 0;
    // Sending and reading on the unchanged handle still get a reply, so the check did not disturb
    // it.
    EXPECT_GT(link.Port().ReadReply(reply, sizeof reply, received, 500), 0u);
}

TEST_F(PollingCheckTest, RemovedTrackerLeadsToTheDisconnectedStateWithoutClosingTheHandle) {
    sim::Unplug(tracker);
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(link.DeviceIndex, -1);
    // The check reports the disconnect but leaves closing the handle to the poll thread.
    EXPECT_EQ(view.disconnectedStates, 1) << "which tells the poll thread to stop";
    ExpectHandleUntouched();
}

TEST_F(PollingCheckTest, AnotherDeviceAtTheRememberedIndexIsNotTheTracker) {
    // Even with another device taking the list slot, the check judges it not the tracker and
    // disconnects without touching the handle.
    sim::AddDevice("FT232R USB UART", "OTHER");
    sim::Unplug(tracker);
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(view.disconnectedStates, 1);
    ExpectHandleUntouched();
}

TEST_F(PollingCheckTest, OpenTrackerListedWithoutDescriptionIsStillThere) {
    // While open, the tracker is listed with an empty description, so the list alone cannot
    // confirm it.
    sim::SetListOpenWithoutDescription(true);
    ASSERT_EQ(link.ListDevices(), (std::vector<std::string>{""}));
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(view.disconnectedStates, 0);
    // The check keeps it connected but marks a check pending, to look again once polling has
    // ended.
    EXPECT_TRUE(link.CheckPending()) << "its place is looked at again once polling has ended";
    ExpectHandleUntouched();
}

TEST_F(PollingCheckTest, UnnamedDeviceOfSomebodyElseCouldBeTheTracker) {
    // An unnamed device remains in the list after the tracker is unplugged, so the list cannot
    // rule it out.
    sim::AddDevice("", "NONAME");
    sim::Unplug(tracker);
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected) << "the list alone cannot tell";
    // A command on the poll thread's handle to the unplugged tracker marks that handle gone, which
    // the next check acts on.
    link.Port().SendCommand("INPUTS_TEST");  // a call on the poll thread's handle tells
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    ExpectHandleUntouched();
}

TEST_F(PollingCheckTest, HandleReportedGoneEndsItThoughTheListShowsTheTracker) {
    int notices = 0;
    link.SetHandleGoneNotice([&] { ++notices; });
    sim::Unplug(tracker);
    // The list shows the tracker again, but the handle opened before the unplug no longer works.
    sim::Plug(tracker);  // back at once: listed as before, but the handle is dead
    link.CheckDevice(view);
    ASSERT_TRUE(link.Connected);
    EXPECT_FALSE(link.Port().HandleGone());

    link.Port().SendCommand("INPUTS_TEST");
    char reply[64];
    std::uint32_t received = 0;
    // The first failed read marks the handle gone and fires the notice exactly once.
    EXPECT_EQ(link.Port().ReadReply(reply, sizeof reply, received, 100), 0u);
    EXPECT_TRUE(link.Port().HandleGone());
    EXPECT_EQ(notices, 1) << "one notice, at the first failed call";
    EXPECT_TRUE(link.CheckPending());
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(view.disconnectedStates, 1);
    // Searching waits until the poll thread lets go of the link, so a check stays pending.
    EXPECT_TRUE(link.CheckPending()) << "searched for once the poll thread has let go";
    ExpectHandleUntouched();

    // Closing and clearing the flag stand in for the poll thread ending, after which a check may
    // search and open again.
    link.CloseDevice();  // the poll thread ends
    view.pollThreadHoldsLink = false;
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    ASSERT_TRUE(link.OpenDevice());
    EXPECT_FALSE(link.Port().HandleGone()) << "a new handle starts afresh";
}

TEST_F(PollingCheckTest, SilenceIsNoSignOfAGoneDevice) {
    // Indefinite silence on every command: no reply, but the handle is not reported gone.
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "", .count = -1});
    link.Port().SendCommand("INPUTS_TEST");
    char reply[64];
    std::uint32_t received = 0;
    EXPECT_EQ(link.Port().ReadReply(reply, sizeof reply, received, 100), 0u);
    EXPECT_EQ(link.Port().ReadRaw(reply, sizeof reply), 0u);
    EXPECT_FALSE(link.Port().HandleGone());
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
}

TEST_F(PollingCheckTest, SearchWaitsUntilThePollThreadHasEnded) {
    sim::Unplug(tracker);
    link.CheckDevice(view);
    ASSERT_FALSE(link.Connected);
    sim::Plug(tracker);
    // The poll thread still owns the handle, so the plugged tracker is not searched for yet; the
    // check is left pending.
    link.CheckDevice(view);  // the thread is still ending: no search, the handle is its own
    EXPECT_FALSE(link.Connected);
    EXPECT_TRUE(link.CheckPending());
    ExpectHandleUntouched();

    link.CloseDevice();  // the poll thread ends
    view.pollThreadHoldsLink = false;
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_FALSE(link.CheckPending());
    // Once the poll thread ends, the pending search connects the tracker a second time.
    EXPECT_EQ(view.connectedStates, 2);
}

// --- The check's lock
// -----------------------------------------------------------------------------------------

// A view whose first window-state call runs code of the test inside the running check.
class HookedView : public RecordingDeviceView {
  public:
    // Run once on the first serial shown; std::exchange clears it before the call, so a hook that
    // shows a serial again does not run itself twice.
    std::function<void()> onSerial;
    void ShowSerialNumber(const QString& text) override {
        RecordingDeviceView::ShowSerialNumber(text);
        if (onSerial) std::exchange(onSerial, nullptr)();
    }
};

TEST_F(CheckDeviceTest, NestedCheckIsSkippedAndAskedForAgain) {
    AddTracker();
    HookedView hooked;
    RecordingDeviceView inner;
    // A check started from inside a running check on the same thread must not run.
    hooked.onSerial = [&] { link.CheckDevice(inner); };
    link.CheckDevice(hooked);
    EXPECT_TRUE(inner.events.isEmpty());
    EXPECT_EQ(hooked.connectedStates, 1);
    // The skipped nested check is remembered as pending, for a later check to run.
    EXPECT_TRUE(link.CheckPending());
}

TEST_F(CheckDeviceTest, CheckFromAnotherThreadWaitsForTheLockThenGivesUp) {
    AddTracker();
    HookedView hooked;
    RecordingDeviceView other;
    std::chrono::milliseconds waited{};
    // The second thread runs while the first check is still inside ShowSerialNumber, holding its
    // lock; join keeps the hook there until the second check gives up.
    hooked.onSerial = [&] {
        std::thread second([&] {
            const auto start = std::chrono::steady_clock::now();
            link.CheckDevice(other);
            waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                           start);
        });
        second.join();
    };
    link.CheckDevice(hooked);
    EXPECT_TRUE(other.events.isEmpty()) << "a check that cannot have the lock looks at nothing";
    // The other thread waits at least 1.5 seconds for the lock before giving up without looking at
    // the device.
    EXPECT_GE(waited.count(), 1500);
    EXPECT_EQ(hooked.connectedStates, 1);
}

}  // namespace
