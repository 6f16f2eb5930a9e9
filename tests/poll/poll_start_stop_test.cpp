// Starting and stopping polling from the main window, against the simulated tracker.
#include <QLineEdit>

#include "poll_form_fixture.h"

namespace {

struct GreetingCase {
    int major;
    int minor;
    const char* greeting;
};

void PrintTo(const GreetingCase& c, std::ostream* os) {
    *os << c.major << "." << c.minor;
}

class PollGreeting : public PollFormFixture, public ::testing::WithParamInterface<GreetingCase> {
  protected:
    // Builds a fresh config with only the firmware version set, so unlike the base fixture's
    // config the seed keeps its default.
    sim::TrackerConfig Tracker() override {
        sim::TrackerConfig config;
        config.firmwareMajor = GetParam().major;
        config.firmwareMinor = GetParam().minor;
        return config;
    }
};

// WaitConnected cleared the command log, so the first command logged is the greeting. In the
// listed cases, 3.6 and 2.99 are greeted with START_CONTROL, and 3.7 and 3.9 with START_TEST. The
// sum of both counts being 1 shows that only one was ever sent.
TEST_P(PollGreeting, FirmwareChoosesTheGreetingAndPollingGoesOn) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    const auto commands = Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), GetParam().greeting);
    EXPECT_EQ(CountOf("START_TEST") + CountOf("START_CONTROL"), 1) << "one greeting, no retry";
    EXPECT_EQ(Status(), QStringLiteral("Опрос запущен"));
    EXPECT_EQ(form->btnStartPoll->text(), QStringLiteral("Остановить опрос"));
    ASSERT_TRUE(StopPolling());
    EXPECT_EQ(Status(), QStringLiteral("Опрос завершен"));
}

// The name generator turns case 3.7 into "V3_7", because a parameterised test name may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Firmware, PollGreeting,
                         ::testing::Values(GreetingCase{3, 6, "START_CONTROL"},
                                           GreetingCase{3, 7, "START_TEST"}, GreetingCase{3, 9, "START_TEST"},
                                           GreetingCase{2, 99, "START_CONTROL"}),
                         [](const auto& info) {
                             return "V" + std::to_string(info.param.major) + "_" +
                                    std::to_string(info.param.minor);
                         });

using PollStartStop = PollFormFixture;

// "TEST_START" is not the awaited "TEST_STARTED", so the greeting counts as refused. The thread
// still sends STOP_CAN_SEARCH and STOP_CONTROL even though CAN was not selected, and the window
// shows the no-answer status in red.
TEST_F(PollStartStop, RefusedGreetingEndsWithNoAnswerAfterTheClosingCommands) {
    WaitConnected();
    sim::SetReplyOverride(tracker, "START_TEST", {"TEST_START"});
    Select(true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"START_TEST", "STOP_CAN_SEARCH", "STOP_CONTROL"}));
    EXPECT_EQ(Status(), QStringLiteral("Устройство не отвечает"));
    EXPECT_EQ(StatusColour(), QColor(Qt::red));
    EXPECT_EQ(form->btnStartPoll->text(), QStringLiteral("Включить опрос"));
    EXPECT_TRUE(form->btnStartPoll->isEnabled());
}

// The greeting reply only has to begin with "TEST_STARTED"; trailing bytes do not make it a
// refusal.
TEST_F(PollStartStop, GreetingFollowedByMoreBytesIsAccepted) {
    WaitConnected();
    sim::SetReplyOverride(tracker, "START_TEST", {"TEST_STARTED and more"});
    Select(true);
    StartPolling();
    EXPECT_TRUE(WaitForCommand("INPUTS_TEST"));
    ASSERT_TRUE(StopPolling());
    EXPECT_EQ(Status(), QStringLiteral("Опрос завершен"));
}

// With the greeting unanswered, no group is ever polled, yet STOP_CONTROL is still sent at some
// point after it.
TEST_F(PollStartStop, SilentTrackerAtTheGreetingEndsWithNoAnswer) {
    WaitConnected();
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "START_TEST"});
    Select(true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000));
    EXPECT_EQ(Status(), QStringLiteral("Устройство не отвечает"));
    const auto commands = Commands();
    EXPECT_EQ(IndexOf(commands, "INPUTS_TEST"), -1);
    EXPECT_GE(IndexOf(commands, "STOP_CONTROL"), 0);
}

// Inputs and CAN are selected. The refused search is the second command sent, and the thread goes
// straight to the closing commands without sending INPUTS_TEST.
TEST_F(PollStartStop, RefusedCanSearchAtSetUpEndsPolling) {
    WaitConnected();
    sim::SetReplyOverride(tracker, "START_CAN_SEARCH", {"SEARCH_START"});
    Select(true, false, true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"START_TEST", "START_CAN_SEARCH", "STOP_CAN_SEARCH",
                                                    "STOP_CONTROL"}));
    EXPECT_EQ(Status(), QStringLiteral("Устройство не отвечает"));
}

// Set-up in its order, LLS addresses, 1-Wire configuration, CAN search: a refused search ends polling
// after the other two were made, and the closing commands follow.
TEST_F(PollStartStop, SetUpInOrderARefusedCanSearchAfterTheAddressesEndsPolling) {
    WaitConnected();
    sim::SetReplyOverride(tracker, "START_CAN_SEARCH", {"SEARCH_START"});
    Select(false, true, true, true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000));
    auto commands = Commands();
    ASSERT_EQ(commands.size(), 6u);
    // The 1-Wire configuration request is compared only by its "HDRV" prefix, then replaced by
    // "HDRV" so that the whole sequence can be compared exactly.
    EXPECT_EQ(commands[2].rfind("HDRV", 0), 0u) << "the configuration's framed request";
    commands[2] = "HDRV";
    // The LLS addresses sent are 1 to 8, as the window holds them in this fixture's fresh settings
    // directory.
    EXPECT_EQ(commands, (std::vector<std::string>{"START_TEST", "LLS_SET_ADDR:1,2,3,4,5,6,7,8;", "HDRV",
                                                  "START_CAN_SEARCH", "STOP_CAN_SEARCH", "STOP_CONTROL"}));
    EXPECT_EQ(Status(), QStringLiteral("Устройство не отвечает"));
}

TEST_F(PollStartStop, StopGreysTheButtonUntilTheThreadHasEnded) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    // Keep the thread in an exchange so that the stop has to wait for the end of the pass.
    sim::InjectFault(tracker,
                     {.kind = sim::FaultKind::Late, .command = "INPUTS_TEST", .count = -1, .delayMs = 60});
    // The Late fault with count -1 delays every INPUTS_TEST reply by 60 ms, so the click lands
    // while the thread is still running. The button greys out but keeps its stop caption until the
    // thread ends.
    QTest::mouseClick(form->btnStartPoll, Qt::LeftButton);
    EXPECT_FALSE(form->btnStartPoll->isEnabled());
    EXPECT_EQ(form->btnStartPoll->text(), QStringLiteral("Остановить опрос"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000));
    EXPECT_TRUE(form->btnStartPoll->isEnabled());
    EXPECT_EQ(form->btnStartPoll->text(), QStringLiteral("Включить опрос"));
    EXPECT_EQ(Status(), QStringLiteral("Опрос завершен"));
    EXPECT_EQ(StatusColour(), QColor(Qt::black));
    const auto commands = Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2], "STOP_CAN_SEARCH");
    EXPECT_EQ(commands.back(), "STOP_CONTROL");
}

// Clicks directly instead of calling StartPolling, which would assert that a thread exists.
TEST_F(PollStartStop, NothingSelectedStartsNoThread) {
    WaitConnected();
    Select(false);
    QTest::mouseClick(form->btnStartPoll, Qt::LeftButton);
    EXPECT_FALSE(Polling());
    EXPECT_EQ(Status(), QStringLiteral("Ничего не выбрано для опроса"));
    EXPECT_EQ(StatusColour(), QColor(Qt::red));
    EXPECT_EQ(form->btnStartPoll->text(), QStringLiteral("Включить опрос"));
    EXPECT_EQ(Text("lblIn1"), QStringLiteral("-")) << "the display is reset first";
    EXPECT_EQ(Text("lblInFreq1"), QStringLiteral("(- Hz)"));
    // The 100 ms wait gives any thread that might have been started time to send something before
    // the log is checked.
    QTest::qWait(100);
    EXPECT_TRUE(Commands().empty());
}

class PollWithoutTracker : public PollFormFixture {
  protected:
    void SetUp() override {
        // Unplugs the tracker only after the base SetUp has built and shown the window.
        PollFormFixture::SetUp();
        sim::Unplug(tracker);
    }
};

TEST_F(PollWithoutTracker, StartEndsAtOnceWithOpenErrorAndSendsNothing) {
    QTest::qWait(300);  // the start-up check has found nothing
    Select(true);
    // Calls the click handler directly rather than clicking the button, then expects an open error
    // and no commands at all.
    form->btnStartPollClick();  // the button's action does not look for a tracker
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000));
    EXPECT_EQ(Status(), QStringLiteral("Ошибка при открытии устройства"));
    EXPECT_EQ(StatusColour(), QColor(Qt::red));
    EXPECT_TRUE(Commands().empty());
}

// The eight address edits are looked up by their numbered names edLLSAddr1 to edLLSAddr8, and each
// one must exist.
TEST_F(PollStartStop, LlsAddressEditsLockedWhileLlsIsPolled) {
    WaitConnected();
    std::vector<QLineEdit*> edits;
    for (int n = 1; n <= 8; ++n) {
        auto* edit =
            qobject_cast<QLineEdit*>(form->FindControl(NumberedName(QStringLiteral("edLLSAddr"), n)));
        ASSERT_NE(edit, nullptr) << n;
        edits.push_back(edit);
    }
    Select(true, true);
    StartPolling();
    for (QLineEdit* edit : edits) EXPECT_FALSE(edit->isEnabled());
    ASSERT_TRUE(StopPolling());
    for (QLineEdit* edit : edits) EXPECT_TRUE(edit->isEnabled());

    // The second run selects inputs only, to show that the lock depends on LLS being selected.
    Select(true, false);
    StartPolling();
    for (QLineEdit* edit : edits) EXPECT_TRUE(edit->isEnabled()) << "locked only with LLS selected";
    ASSERT_TRUE(StopPolling());
}

// No WaitConnected here: auto-start is ticked before the tracker is identified, and polling begins
// on its own once it connects. The status then reads "Устройство подключено" rather than the usual
// started message.
TEST_F(PollStartStop, AutomaticStartOnConnection) {
    Select(true);
    form->cbAutoStartPoll->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Polling(); }, 5000));
    EXPECT_TRUE(WaitForCommand("INPUTS_TEST"));
    EXPECT_EQ(Status(), QStringLiteral("Устройство подключено"));
    EXPECT_EQ(form->btnStartPoll->text(), QStringLiteral("Остановить опрос"));
    ASSERT_TRUE(StopPolling());
}

}  // namespace
