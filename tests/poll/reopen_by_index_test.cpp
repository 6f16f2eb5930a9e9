// Polling and the calibration open the tracker by the index its search found. Another FTDI adapter plugged
// in ahead of the tracker takes that index before any device check has run: what is opened there is not the
// tracker, it hears nothing, and the device check that follows finds the tracker at its new place.
#include "poll_form_fixture.h"

namespace {

class ReopenByIndex : public PollFormFixture {
  protected:
    void AddDevicesAhead() override {
        adapter = sim::AddDevice("FT232R USB UART", "A50285BI");
        sim::Unplug(adapter);
    }

    // Plugs the adapter in, ahead of the tracker in the list, with no event handled since: no check ran.
    void AdapterTakesTheTrackersPlace() {
        ASSERT_EQ(PlaceOf(tracker), 0);
        sim::Plug(adapter);
        ASSERT_EQ(PlaceOf(tracker), 1);
    }

    static int PlaceOf(sim::DeviceId id) {
        int index = 0;
        for (const sim::DeviceId d : sim::Devices()) {
            if (d == id) return index;
            if (sim::IsPlugged(d)) ++index;
        }
        return -1;
    }

    // The device check that follows has searched and identified a tracker again.
    bool FoundAgain(sim::DeviceId found) {
        return QTest::qWaitFor(
            [&] {
                for (const sim::LogEntry& entry : sim::CommandLog(found)) {
                    if (entry.command == "GET_HVERSION") {
                        return Status() == QStringLiteral("Устройство подключено") && !Polling();
                    }
                }
                return false;
            },
            10000);
    }

    sim::DeviceId adapter = 0;
};

TEST_F(ReopenByIndex, TheCalibrationSendsNothingToTheAdapterInTheTrackersPlace) {
    WaitConnected();
    AdapterTakesTheTrackersPlace();
    form->btnMMACalibrateClick();
    EXPECT_TRUE(sim::CommandLog(adapter).empty()) << sim::CommandLog(adapter)[0].command;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Устройство не подключено."));
    ASSERT_TRUE(FoundAgain(tracker)) << Status().toStdString();
    form->btnMMACalibrateClick();
    EXPECT_EQ(CountOf("MMA_CALIBRATE"), 1);
    EXPECT_TRUE(sim::CommandLog(adapter).empty());
}

TEST_F(ReopenByIndex, PollingSendsNothingToTheAdapterInTheTrackersPlace) {
    WaitConnected();
    Select(true);
    AdapterTakesTheTrackersPlace();
    form->btnStartPollClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 10000));
    EXPECT_TRUE(sim::CommandLog(adapter).empty()) << sim::CommandLog(adapter)[0].command;
    ASSERT_TRUE(FoundAgain(tracker)) << Status().toStdString();
    StartPolling();
    EXPECT_TRUE(WaitForCommand("INPUTS_TEST"));
    EXPECT_TRUE(StopPolling());
    EXPECT_TRUE(sim::CommandLog(adapter).empty());
}

// A tracker of the same make in the remembered place is not the one found either: its serial number differs.
class ReopenByIndexTracker : public ReopenByIndex {
  protected:
    void AddDevicesAhead() override {
        sim::TrackerConfig other;
        other.serial = "OV000077";
        adapter = sim::AddTracker(other);
        sim::Unplug(adapter);
    }
};

TEST_F(ReopenByIndexTracker, AnotherTrackerInThePlaceIsNotPolledAsTheOneFound) {
    WaitConnected();
    Select(true);
    AdapterTakesTheTrackersPlace();
    form->btnStartPollClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 10000));
    // The check that follows finds the first tracker in the list, and shows its own serial number. It may
    // already be under way: it alone, identifying the tracker, speaks to it; polling never does.
    ASSERT_TRUE(FoundAgain(adapter)) << Status().toStdString();
    EXPECT_EQ(form->SerNum->text(), QStringLiteral("OV000077"));
    for (const sim::LogEntry& entry : sim::CommandLog(adapter)) {
        EXPECT_TRUE(entry.command == "FL_READ_VERSION$" || entry.command == "GET_HVERSION") << entry.command;
    }
}

}  // namespace
