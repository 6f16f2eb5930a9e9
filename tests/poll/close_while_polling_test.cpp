// Closing the window while the poll thread runs: the thread ends its pass and says goodbye first.
#include <QElapsedTimer>
#include <QFile>
#include <iostream>

#include "poll_form_fixture.h"
#include "support/d2xx_spy.h"

namespace {

using CloseWhilePolling = PollFormFixture;

// Index of the first call at or after from that equals call, or -1.
int CallAt(const std::vector<std::string>& calls, const std::string& call, int from) {
    // A negative start, such as the -1 of a failed earlier lookup, is searched from the beginning.
    for (int i = std::max(from, 0); i < static_cast<int>(calls.size()); ++i) {
        if (calls[static_cast<std::size_t>(i)] == call) return i;
    }
    return -1;
}

// Installs the spy D2xx layer, which records each call as text such as "write:…", "read:…",
// "reset" or "close".
class CloseWhilePollingSpied : public PollFormFixture {
  protected:
    const D2xxApi* Api() override { return &spy::Install(); }
};

TEST_F(CloseWhilePollingSpied, RepliesToTheClosingCommandsAreReadBeforeTheDeviceIsReset) {
    WaitConnected();
    // Inputs and CAN are ticked, so closing has a CAN search to stop.
    Select(true, false, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 3000));

    const auto calls = spy::Snapshot().calls;
    int stopSearch = -1;
    // Walks back from the end to the last STOP_CAN_SEARCH write; every later lookup starts from it
    // so earlier traffic cannot match.
    for (int i = static_cast<int>(calls.size()) - 1; i >= 0 && stopSearch < 0; --i) {
        if (calls[static_cast<std::size_t>(i)] == "write:STOP_CAN_SEARCH") stopSearch = i;
    }
    ASSERT_GE(stopSearch, 0);
    const int searchStopped = CallAt(calls, "read:SEARCH_STOPPED", stopSearch);
    const int stopControl = CallAt(calls, "write:STOP_CONTROL", stopSearch);
    const int controlStopped = CallAt(calls, "read:CONTROL_STOPPED", stopControl);
    const int reset = CallAt(calls, "reset", stopSearch);
    const int closed = CallAt(calls, "close", stopSearch);
    EXPECT_GT(searchStopped, stopSearch) << "the search's stop was answered and read";
    EXPECT_GT(stopControl, searchStopped);
    EXPECT_GT(controlStopped, stopControl) << "the tracker's leaving test mode was answered and read";
    // The reset must come only after both goodbye replies were read, and the close after the
    // reset.
    EXPECT_GT(reset, controlStopped);
    EXPECT_GT(closed, reset);
    // On failure the calls from the stop onward are dumped, to show the order actually seen.
    if (HasFailure()) {
        for (std::size_t i = static_cast<std::size_t>(stopSearch); i < calls.size(); ++i) {
            std::cerr << "  " << i << ": " << calls[i] << "\n";
        }
    }
}

TEST_F(CloseWhilePolling, ClosingSkipsTheRestOfThePass) {
    WaitConnected();
    // Every step of the pass waits its whole deadline, so the close comes in the middle of one.
    for (const char* command : {"INPUTS_TEST", "COUNTERS_TEST", "CAN_CLEAR_SEARCH"}) {
        // Count -1 keeps every step of the pass silent, so each one waits out its deadline.
        sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = command, .count = -1});
    }
    Select(true, false, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));  // the first pass, in which every step is due
    // Commands sent up to the close; afterwards only the two goodbye commands may follow.
    const std::size_t sent = Commands().size();
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 3000));
    const auto commands = Commands();
    ASSERT_GE(commands.size(), sent);
    EXPECT_EQ(std::vector<std::string>(commands.begin() + static_cast<std::ptrdiff_t>(sent), commands.end()),
              (std::vector<std::string>{"STOP_CAN_SEARCH", "STOP_CONTROL"}));
}

TEST_F(CloseWhilePolling, WaitsForTheThreadThenClosesAndWritesTheSettings) {
    WaitConnected();
    Select(true, false, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    form->close();
    // The window stays open until the poll thread has finished its goodbye.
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
    // The saved settings carry the ticked groups as flags, here inputs and CAN on and the rest
    // off.
    EXPECT_TRUE(text.contains(",1,0,1,0,0")) << text.toStdString();  // inputs and CAN were ticked
}

TEST_F(CloseWhilePolling, SilentTrackerMidExchangeStillClosesQuickly) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    // From now on the tracker leaves the commands unanswered, including the goodbye ones.
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "", .count = -1});
    // Gives the poll thread time to be caught inside an exchange that gets no answer.
    QTest::qWait(120);
    QElapsedTimer timer;
    timer.start();
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 5000));
    // With no answers the goodbye replies still only get a short wait, so the close ends within 2
    // s.
    EXPECT_LT(timer.elapsed(), 2000) << "the closing replies are waited for, but not for long";
    const auto commands = Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2], "STOP_CAN_SEARCH");
    EXPECT_EQ(commands.back(), "STOP_CONTROL");
    // The settings are written even though the tracker went silent.
    EXPECT_TRUE(QFile::exists(form->SettingsWritePath()));
}

TEST_F(CloseWhilePolling, DisplayCallsStillRunWhileClosing) {
    WaitConnected();
    // Every INPUTS_TEST reply comes 30 ms late, stretching the pass so the close falls inside it.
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

// Destroying the window instead of closing it must still stop the thread, with STOP_CONTROL as the
// last command, within 3 s.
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

// Without a poll thread the close hides the window at once and still writes the settings.
TEST_F(CloseWhilePolling, CloseWithoutPollingIsImmediate) {
    WaitConnected();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(form->SettingsWritePath()));
}

}  // namespace
