// The CAN group while polling runs on the simulated tracker: the search commands around each reading, and
// the tab filled from the simulated vehicle.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

#include "groups/can/can_names.h"
#include "poll_form_fixture.h"

namespace {

class CanPolling : public PollFormFixture {
  protected:
    QString Value(const QString& name) const {
        QWidget* control = form->FindControl(name);
        if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
        return QStringLiteral("<none>");
    }
    // -1 means that no tree widget has that name.
    int RowCount(const QString& list) const {
        auto* tree = qobject_cast<QTreeWidget*>(form->FindControl(list));
        return tree ? tree->topLevelItemCount() : -1;
    }
    // Arrival ticks of every command in the log equal to command.
    std::vector<std::uint32_t> Ticks(const std::string& command) const {
        // Ticks come back in log order, so front() is the first time the command arrived.
        std::vector<std::uint32_t> ticks;
        for (const sim::LogEntry& entry : sim::CommandLog(tracker)) {
            if (entry.command == command) ticks.push_back(entry.timeMs);
        }
        return ticks;
    }
};

// Ticking the box while polling runs must send START_CAN_SEARCH within 500 ms, and unticking it
// must send STOP_CAN_SEARCH within 1000 ms. After that, no further CAN_TEST may arrive, and the
// search must start before the first reading.
TEST_F(CanPolling, TickingStartsTheSearchAtTheNextSyncUntickingStopsIt) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    // Taken just before the tick, so the measured delay includes the wait for the next selection
    // sync.
    const std::uint32_t ticked = SystemClock::Shared().Now();
    form->cbPollCAN->setChecked(true);
    ASSERT_TRUE(WaitForCommand("START_CAN_SEARCH", 1, 2000));
    // The selection sync runs every 50 ms; the bound leaves room for a slow machine.
    EXPECT_LT(Elapsed(ticked, Ticks("START_CAN_SEARCH").front()), 500u);
    ASSERT_TRUE(WaitForCommand("CAN_TEST", 1, 2000));

    const std::uint32_t unticked = SystemClock::Shared().Now();
    form->cbPollCAN->setChecked(false);
    ASSERT_TRUE(WaitForCommand("STOP_CAN_SEARCH", 1, 2000));
    EXPECT_LT(Elapsed(unticked, Ticks("STOP_CAN_SEARCH").front()), 1000u);
    const int readings = CountOf("CAN_TEST");
    QTest::qWait(700);
    EXPECT_EQ(CountOf("CAN_TEST"), readings) << "no reading after the search stopped";
    ASSERT_TRUE(StopPolling());
    const auto commands = Commands();
    EXPECT_LT(IndexOf(commands, "START_CAN_SEARCH"), IndexOf(commands, "CAN_TEST"));
}

// The override feeds three CAN_TEST replies: one with a record, an empty one, and one with no
// record. At least four readings are awaited, and each must be followed directly by
// CAN_CLEAR_SEARCH.
TEST_F(CanPolling, EveryReadingIsFollowedByAClearAlsoWithoutAReply) {
    WaitConnected();
    Select(false, false, true);
    sim::SetReplyOverride(tracker, "CAN_TEST", {"CAN_STATE:18FEF100,003C0000,FFFFFFFF;", "", "CAN_STATE:;"});
    StartPolling();
    ASSERT_TRUE(WaitForCommand("CAN_TEST", 4, 5000));
    ASSERT_TRUE(StopPolling());
    const auto commands = Commands();
    // The run must open with START_TEST and then START_CAN_SEARCH, before any reading.
    ASSERT_EQ(commands.front(), "START_TEST");
    ASSERT_EQ(commands[1], "START_CAN_SEARCH");
    int readings = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i] != "CAN_TEST") continue;
        ++readings;
        // A reading may not be the last logged command: polling has stopped, so the clear after
        // the final reading must already have been sent.
        ASSERT_LT(i + 1, commands.size());
        EXPECT_EQ(commands[i + 1], "CAN_CLEAR_SEARCH") << "after reading " << readings;
    }
    EXPECT_GE(readings, 4);
    // Readings at least 500 ms apart, counted from the end of the previous step.
    const auto ticks = Ticks("CAN_TEST");
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(Elapsed(ticks[i - 1], ticks[i]), 500u);
    EXPECT_EQ(Value(can::kSpeed), "60") << "the one reply with a record was shown";
}

TEST_F(CanPolling, TheTabFillsWithTheSimulatedVehicle) {
    WaitConnected();
    Select(false, false, true);
    StartPolling();
    const std::vector<QString> values = {
        can::kSpeed,          can::kAccel,           can::kEngineSpeed, can::kCoolantTemperature,
        can::kOilTemperature, can::kFuelTemperature, can::kEngineHours, can::kTotalDistance,
        can::kTripDistance,   can::kServiceDistance, can::kTotalFuel,   can::kFuelRate};
    // Counts as filled once none of the twelve values shows a "-" or "-- °" placeholder and the
    // three lists reach their row counts.
    const auto filled = [&] {
        for (const QString& name : values) {
            const QString text = Value(name);
            if (text == "-" || text == "-- °") return false;
        }
        return RowCount(can::kFuelLevels) == 2 && RowCount(can::kAxleLoads) == 2 &&
               RowCount(can::kUnknown) >= 4;
    };
    // On a timeout, the message shows the speed and service values so the stalled field can be
    // found.
    ASSERT_TRUE(QTest::qWaitFor(filled, 10000)) << "speed " << Value(can::kSpeed).toStdString()
                                                << ", service " << Value(can::kServiceDistance).toStdString();
    for (const QString& edit :
         {can::kIdSpeed, can::kIdAccel, can::kIdEngineSpeed, can::kIdTemperatures, can::kIdEngineHours,
          can::kIdTotalDistance, can::kIdServiceDistance, can::kIdTotalFuel, can::kIdFuelRate}) {
        // Each identifier edit must hold exactly 8 characters.
        EXPECT_EQ(Value(edit).size(), 8) << edit.toStdString();
    }
    EXPECT_EQ(Value(can::kIdSpeed), "18FEF100");
    auto* clutch = qobject_cast<QCheckBox*>(form->FindControl(can::kClutch));
    ASSERT_NE(clutch, nullptr);
    // The partially checked state is expected because the simulated vehicle sends no clutch
    // switch.
    EXPECT_EQ(clutch->checkState(), Qt::PartiallyChecked) << "the vehicle has no clutch switch";
    ASSERT_TRUE(StopPolling());
}

}  // namespace
