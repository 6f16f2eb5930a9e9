// Whether the tracker is still there while the poll thread holds it open. FTDI promises a listed description
// only for devices no process holds open, and another adapter plugged in moves the tracker in the list:
// neither may end polling, while a tracker pulled out, or a handle the driver reports gone, must.
#include "poll_form_fixture.h"
#include "support/d2xx_spy.h"

namespace {

constexpr int kGenerousMs = 15000;

struct PresenceCase {
    const char* name;
    bool openUnnamed;  // the driver lists an open device without its description
};

void PrintTo(const PresenceCase& c, std::ostream* os) {
    *os << c.name;
}

class PresenceFixture : public PollFormFixture {
  protected:
    virtual bool OpenUnnamed() const = 0;

    void AddDevicesAhead() override {
        sim::SetListOpenWithoutDescription(OpenUnnamed());
        ahead = sim::AddDevice("FT232R USB UART", "AHEAD");
        sim::Unplug(ahead);  // plugged in later, it lists ahead of the tracker
    }
    const D2xxApi* Api() override { return &spy::Install(); }

    // Polling inputs, with the link open in the poll thread.
    void StartPollingInputs() {
        WaitConnected();
        Select(true);
        StartPolling();
        ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    }

    // The tracker is asked for its inputs again from now on.
    bool StillPolled() {
        const int before = CountOf("INPUTS_TEST");
        return Polling() && WaitForCommand("INPUTS_TEST", before + 2);
    }

    bool Disconnected() const {
        return form->SerNum->text() == QStringLiteral("------") && !Polling() && !form->Device().Connected;
    }

    sim::DeviceId ahead = 0;
};

class PresenceWhilePolling : public PresenceFixture, public ::testing::WithParamInterface<PresenceCase> {
  protected:
    bool OpenUnnamed() const override { return GetParam().openUnnamed; }
};

class PresenceOpenUnnamed : public PresenceFixture {
  protected:
    bool OpenUnnamed() const override { return true; }
};

TEST_F(PresenceOpenUnnamed, MinuteOfPollingGoesOn) {
    StartPollingInputs();
    const auto list = form->Device().ListDevices();
    ASSERT_TRUE(list && list->size() == 1u);
    EXPECT_EQ(list->front(), "") << "the open tracker lists without its description";

    spy::Clear();
    QTest::qWait(60000);  // the watcher compares the list every second meanwhile
    EXPECT_GE(spy::Snapshot().counts, 40) << "compared throughout";
    EXPECT_TRUE(StillPolled());
    EXPECT_EQ(Status(), QStringLiteral("Опрос запущен"));
    EXPECT_TRUE(form->Device().Connected);
}

TEST_P(PresenceWhilePolling, AdapterPluggedAheadKeepsPolling) {
    StartPollingInputs();
    sim::Plug(ahead);
    QTest::qWait(3000);  // the watcher sees the list change and checks
    EXPECT_TRUE(StillPolled());
    EXPECT_EQ(Status(), QStringLiteral("Опрос запущен"));

    // Once polling has ended, the tracker is looked for where it now is.
    ASSERT_TRUE(StopPolling());
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->Device().DeviceIndex == 1; }, kGenerousMs));
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return Status() == QStringLiteral("Устройство подключено"); }, kGenerousMs));
}

TEST_P(PresenceWhilePolling, TrackerPulledOutEndsPolling) {
    StartPollingInputs();
    sim::Plug(ahead);  // an unrelated device stays
    sim::Unplug(tracker);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Disconnected(); }, kGenerousMs));
    EXPECT_EQ(form->Device().DeviceIndex, -1);
}

TEST_P(PresenceWhilePolling, SilentTrackerKeepsPolling) {
    StartPollingInputs();
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "", .count = -1});
    QTest::qWait(3000);
    EXPECT_TRUE(Polling());
    EXPECT_TRUE(form->Device().Connected);
    sim::ClearFaults(tracker);
    EXPECT_TRUE(StillPolled());
}

// The tracker goes and comes back at once: the list looks as before, but the poll thread's handle is dead.
TEST_P(PresenceWhilePolling, HandleReportedGoneEndsPollingThoughTheListShowsTheTracker) {
    StartPollingInputs();
    const auto before = form->Device().ListDevices();
    sim::Unplug(tracker);
    sim::Plug(tracker);
    // Listed by name, it looks as before; listed unnamed while open, it now shows its name, which could
    // as well be the open tracker's.
    if (!GetParam().openUnnamed) {
        ASSERT_EQ(form->Device().ListDevices(), before) << "nothing to see";
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, kGenerousMs));
    // Found again on the new handle, with nothing else happening.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return Status() == QStringLiteral("Устройство подключено"); }, kGenerousMs));
    EXPECT_TRUE(form->Device().Connected);
}

INSTANTIATE_TEST_SUITE_P(Driver, PresenceWhilePolling,
                         ::testing::Values(PresenceCase{"OpenListedByName", false},
                                           PresenceCase{"OpenListedUnnamed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
