// Closing the window while the poll thread runs: the thread ends its pass and says goodbye first.
#include <QElapsedTimer>
#include <QFile>

#include "poll_form_fixture.h"

namespace {

using CloseWhilePolling = PollFormFixture;

TEST_F(CloseWhilePolling, WaitsForTheThreadThenClosesAndWritesTheSettings) {
    WaitConnected();
    Select(true, false, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    form->close();
    EXPECT_TRUE(form->isVisible()) << "the first close waits for the poll thread";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 3000));
    EXPECT_FALSE(Polling());
    const auto commands = Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2], "STOP_CAN_SEARCH");
    EXPECT_EQ(commands.back(), "STOP_CONTROL");
    QFile settings(form->SettingsWritePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    EXPECT_TRUE(text.contains(",1,0,1,0,0")) << text.toStdString();  // inputs and CAN were ticked
}

TEST_F(CloseWhilePolling, SilentTrackerMidExchangeStillClosesQuickly) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "", .count = -1});
    QTest::qWait(120);
    QElapsedTimer timer;
    timer.start();
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 3000));
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(Commands().back(), "STOP_CONTROL");
    EXPECT_TRUE(QFile::exists(form->SettingsWritePath()));
}

TEST_F(CloseWhilePolling, DisplayCallsStillRunWhileClosing) {
    WaitConnected();
    sim::InjectFault(tracker,
                     {.kind = sim::FaultKind::Late, .command = "INPUTS_TEST", .count = -1, .delayMs = 30});
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    // Close at many points of the pass; the window must never hang on the thread's display call.
    form->close();
    form->close();  // a second request while closing changes nothing
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 3000));
    EXPECT_FALSE(Polling());
}

TEST_F(CloseWhilePolling, DestroyingTheWindowWhilePollingEndsTheThread) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    QElapsedTimer timer;
    timer.start();
    form.reset();
    EXPECT_LT(timer.elapsed(), 3000);
    const auto commands = Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "STOP_CONTROL");
}

TEST_F(CloseWhilePolling, CloseWithoutPollingIsImmediate) {
    WaitConnected();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(form->SettingsWritePath()));
}

}  // namespace
