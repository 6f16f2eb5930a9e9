// The poll cycle as the tracker sees it: order and spacing of the requests, outputs, selection changes.
#include "poll_form_fixture.h"

namespace {

// Stops polling first and only then runs the base fixture's teardown.
class PollCycle : public PollFormFixture {
  protected:
    void TearDown() override {
        StopPolling();
        PollFormFixture::TearDown();
    }
};

TEST_F(PollCycle, CountersFollowTheFirstInputsAndThenAbout10SecondsLater) {
    WaitConnected();
    // Only the first group, the one that asks for INPUTS_TEST, is ticked.
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("COUNTERS_TEST"));
    auto commands = Commands();
    const int firstInputs = IndexOf(commands, "INPUTS_TEST");
    ASSERT_GE(firstInputs, 0);
    // The first counters request comes straight after the first inputs request and before any
    // other command.
    EXPECT_EQ(IndexOf(commands, "COUNTERS_TEST"), firstInputs + 1) << "right after the first inputs request";

    // The program's clock is moved on by hand; the inputs keep coming every 250 ms meanwhile.
    const int inputsBefore = CountOf("INPUTS_TEST");
    // 8000 ms is under the 10 s the counters wait; 10500 ms goes past it.
    clock.SetOffset(8000);
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", inputsBefore + 3));
    EXPECT_EQ(CountOf("COUNTERS_TEST"), 1) << "not due before 10 s";
    clock.SetOffset(10500);
    ASSERT_TRUE(WaitForCommand("COUNTERS_TEST", 2));
    EXPECT_EQ(CountOf("COUNTERS_TEST"), 2);
}

TEST_F(PollCycle, InputsComeEvery250MsOrMore) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", 4));
    std::vector<std::uint32_t> times;
    for (const sim::LogEntry& entry : sim::CommandLog(tracker)) {
        if (entry.command == "INPUTS_TEST") times.push_back(entry.timeMs);
    }
    // The times are taken from the simulator's log, and each gap must be strictly more than 250
    // ms.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], 250u);
}

TEST_F(PollCycle, DisplayShowsTheTrackerValues) {
    sim::TrackerState state;
    state.inputs = {1, 0, 1, 0, 0, 1, 0, 1};
    state.analog1 = 500;
    state.supply = 400;
    state.backup = 400;
    state.counterTotals[0] = 3;
    state.counterFrequencies[2] = 1234;
    sim::SetState(tracker, state);
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Text("lblInCnt1") == QStringLiteral("3"); }, 5000));
    EXPECT_EQ(Text("lblIn1"), QStringLiteral("1"));
    EXPECT_EQ(Text("lblIn2"), QStringLiteral("0"));
    // The supply and the backup both read 400 raw but show different voltages, so each reading has
    // its own scale.
    EXPECT_EQ(Text("lblAinVal1"), QStringLiteral("500 (4.1 В)"));
    EXPECT_EQ(Text("lblPowerVal"), QStringLiteral("400 (14.0 В)"));  // the simulated tracker is hardware 4
    EXPECT_EQ(Text("lblReservPowerVal"), QStringLiteral("400 (9.3 В)"));
    // A frequency of 1234 shows as "12", the locale's decimal point, then "34", that is, 1234 in
    // hundredths of a hertz.
    EXPECT_EQ(Text("lblInFreq3"),
              QStringLiteral("(12%1 Hz)").arg(QLocale().decimalPoint() + QStringLiteral("34")));
}

TEST_F(PollCycle, OutputTickedAndClearedBetweenTwoSyncsSendsNothing) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", 2));
    // Both changes happen within one turn of the window's loop, so no sync can see the first.
    Output(1)->setChecked(true);
    Output(1)->setChecked(false);
    QTest::qWait(400);
    // rfind at position 0 tests for the prefix: no command sent may start with SET_OUT.
    for (const std::string& command : Commands()) EXPECT_NE(command.rfind("SET_OUT", 0), 0u) << command;
}

TEST_F(PollCycle, BothOutputsChangedGoOutInOneCommand) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    Output(1)->setChecked(true);
    Output(2)->setChecked(true);
    // One command carries both outputs, output 1 first: "1,1" means both are on.
    ASSERT_TRUE(WaitForCommand("SET_OUT:1,1;"));
    QTest::qWait(300);
    // Once SET_OK comes back, the same state is not sent again.
    EXPECT_EQ(CountOf("SET_OUT:1,1;"), 1) << "acknowledged, so sent once";
    EXPECT_EQ(CountOf("SET_OUT:1,0;") + CountOf("SET_OUT:0,1;"), 0);
    EXPECT_EQ(sim::Outputs(tracker), (std::array<bool, 2>{true, true}));

    Output(1)->setChecked(false);
    // Changing one output sends the full pair again, here "0,1".
    ASSERT_TRUE(WaitForCommand("SET_OUT:0,1;"));
    EXPECT_EQ(sim::Outputs(tracker), (std::array<bool, 2>{false, true}));
}

TEST_F(PollCycle, UnacknowledgedOutputIsSentAgainAtTheNextSync) {
    WaitConnected();
    // SET_OUT replies are given in this order: no answer the first time, then SET_OK.
    sim::SetReplyOverride(tracker, "SET_OUT", {"", "SET_OK"});  // the first goes unanswered
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    Output(1)->setChecked(true);
    ASSERT_TRUE(WaitForCommand("SET_OUT:1,0;", 2));
    QTest::qWait(300);
    // Exactly two sends: the unanswered one, and the repeat at the next sync that got SET_OK.
    EXPECT_EQ(CountOf("SET_OUT:1,0;"), 2) << "acknowledged the second time";
}

TEST_F(PollCycle, OutputsAreKeptAlsoWithoutTheInputsGroup) {
    WaitConnected();
    // Only the fifth group is ticked, so no inputs are asked for, yet outputs are still synced.
    Select(false, false, false, false, true);
    StartPolling();
    Output(2)->setChecked(true);
    ASSERT_TRUE(WaitForCommand("SET_OUT:0,1;"));
    EXPECT_EQ(CountOf("INPUTS_TEST"), 0);
}

TEST_F(PollCycle, OutputTickedBeforeTheStartIsSentAfterTheFirstSync) {
    WaitConnected();
    Output(1)->setChecked(true);
    Select(true);
    QTest::qWait(200);
    // The tick is held while polling is off and goes out only once polling has started.
    EXPECT_EQ(CountOf("SET_OUT:1,0;"), 0) << "nothing is sent while polling is off";
    StartPolling();
    ASSERT_TRUE(WaitForCommand("SET_OUT:1,0;"));
}

TEST_F(PollCycle, TickingCanStartsTheSearchUntickingStopsIt) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    // Ticking the CAN box during polling starts the search, and unticking it stops the search.
    form->cbPollCAN->setChecked(true);
    ASSERT_TRUE(WaitForCommand("START_CAN_SEARCH", 1, 2000));
    form->cbPollCAN->setChecked(false);
    ASSERT_TRUE(WaitForCommand("STOP_CAN_SEARCH", 1, 2000));
    const auto commands = Commands();
    EXPECT_LT(IndexOf(commands, "START_CAN_SEARCH"), IndexOf(commands, "STOP_CAN_SEARCH"));
}

TEST_F(PollCycle, UntickingEveryGroupKeepsTheThreadSyncing) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    // Unticking every group leaves the poll thread running so that it can still send output
    // changes.
    Select(false);
    QTest::qWait(300);
    const int inputs = CountOf("INPUTS_TEST");
    Output(1)->setChecked(true);
    ASSERT_TRUE(WaitForCommand("SET_OUT:1,0;"));
    EXPECT_TRUE(Polling());
    QTest::qWait(400);
    EXPECT_EQ(CountOf("INPUTS_TEST"), inputs) << "inputs no longer asked for";
}

TEST_F(PollCycle, SilentRequestsDoNotEndPolling) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Text("lblIn1") != QStringLiteral("-"); }, 3000));
    // The inputs request gets silence from here on.
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "INPUTS_TEST", .count = -1});
    const int before = CountOf("INPUTS_TEST");
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", before + 3));
    EXPECT_TRUE(Polling());
    // Silence does not stop polling: the requests keep coming and the status still reads "Опрос
    // запущен".
    EXPECT_EQ(Status(), QStringLiteral("Опрос запущен"));
}

}  // namespace
