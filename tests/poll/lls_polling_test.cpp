// LLS polling on the real window with the simulated tracker: the addresses at set-up and on ticking, the
// locked edits, the first request's delay and the display.
#include <QLineEdit>
#include <QProgressBar>

#include "poll_form_fixture.h"

namespace {

class LlsPolling : public PollFormFixture {
  protected:
    void TearDown() override {
        StopPolling();
        PollFormFixture::TearDown();
    }

    // Address edit n, for n from 1 to 8.
    QLineEdit* AddressEdit(int n) const {
        return qobject_cast<QLineEdit*>(form->FindControl(NumberedName(QStringLiteral("edLLSAddr"), n)));
    }
    // True only when all eight address edits are in the given state.
    bool EditsEnabled(bool enabled) const {
        for (int n = 1; n <= 8; ++n) {
            if (AddressEdit(n)->isEnabled() != enabled) return false;
        }
        return true;
    }
    int Bar(int n) const {
        return qobject_cast<QProgressBar*>(form->FindControl(NumberedName(QStringLiteral("prbLLS"), n)))
            ->value();
    }
    // Simulator time of the first matching command; one not received fails the test and yields 0.
    std::uint32_t TimeOf(const std::string& command) const {
        for (const sim::LogEntry& entry : sim::CommandLog(tracker)) {
            if (entry.command == command) return entry.timeMs;
        }
        ADD_FAILURE() << command << " not received";
        return 0;
    }
};

// The edits hold 1 to 8 by default; slot 4 is changed to 12, and the addresses must follow
// START_TEST directly.
TEST_F(LlsPolling, AddressesAreSentAtSetUpAnEmptyEditAsZero) {
    WaitConnected();
    AddressEdit(4)->setText(QStringLiteral("12"));
    Select(false, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("LLS_SET_ADDR:1,2,3,12,5,6,7,8;"));
    EXPECT_EQ(IndexOf(Commands(), "LLS_SET_ADDR:1,2,3,12,5,6,7,8;"), IndexOf(Commands(), "START_TEST") + 1);
    ASSERT_TRUE(StopPolling());

    // An emptied edit is sent as 0.
    AddressEdit(4)->clear();
    StartPolling();
    EXPECT_TRUE(WaitForCommand("LLS_SET_ADDR:1,2,3,0,5,6,7,8;"));
}

TEST_F(LlsPolling, TickingDuringPollingLocksTheEditsAndSendsTheirAddressesUntickingSendsNothing) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    EXPECT_TRUE(EditsEnabled(true));
    AddressEdit(2)->setText(QStringLiteral("9"));  // taken up when LLS is ticked

    // Ticking LLS during polling locks the edits and sends the current addresses, 9 in slot 2
    // included.
    QTest::mouseClick(form->cbPollLLS, Qt::LeftButton);
    EXPECT_TRUE(EditsEnabled(false)) << "locked at once";
    ASSERT_TRUE(WaitForCommand("LLS_SET_ADDR:1,9,3,4,5,6,7,8;", 1, 1000));

    QTest::mouseClick(form->cbPollLLS, Qt::LeftButton);
    EXPECT_TRUE(EditsEnabled(true));
    AddressEdit(2)->setText(QStringLiteral("10"));
    // Unticking sends nothing, not even after the edit changed and 300 ms passed.
    QTest::qWait(300);
    int sent = 0;
    for (const std::string& command : Commands()) sent += command.rfind("LLS_SET_ADDR:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(sent, 1) << "clearing the box sends nothing";

    ASSERT_TRUE(StopPolling());
    EXPECT_TRUE(EditsEnabled(true));
    // Without a poll thread, ticking the box leaves the edits free.
    form->cbPollLLS->setChecked(true);
    EXPECT_TRUE(EditsEnabled(true)) << "no poll thread, nothing locked";
}

TEST_F(LlsPolling, FirstRequestComesTwoSecondsAfterTheLinkOpenedAndIsShown) {
    WaitConnected();
    Select(false, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("LLS_TEST", 1, 5000));
    // The link opened just before the greeting went out.
    EXPECT_GE(TimeOf("LLS_TEST") - TimeOf("START_TEST"), 1900u);

    // The scenario's tanks answer at addresses 1 and 2; the other slots report -1.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Text("lblLLSLevel3") == QStringLiteral("-1"); }, 2000));
    const int level1 = Text("lblLLSLevel1").toInt();
    EXPECT_GT(level1, 0);
    EXPECT_EQ(Bar(1), level1);
    // Slot 3 reports -1, which the label shows but the bar leaves at 0.
    EXPECT_EQ(Bar(3), 0) << "a negative level leaves the bar";
    EXPECT_TRUE(Text("lblLLSTemp2").endsWith(QStringLiteral(" °")));
}

TEST_F(LlsPolling, UnacknowledgedAddressesAtSetUpEndPolling) {
    WaitConnected();
    // Only the first LLS_SET_ADDR goes unanswered, which at set-up ends polling before any inputs
    // request.
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "LLS_SET_ADDR", .count = 1});
    Select(true, true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000));
    EXPECT_EQ(Status(), QStringLiteral("Устройство не отвечает"));
    EXPECT_EQ(CountOf("INPUTS_TEST"), 0);
    EXPECT_TRUE(EditsEnabled(true));
}

// Ticked during polling, LLS sends the addresses once; unacknowledged, they are not sent again and polling
// goes on, LLS included, with whatever addresses the tracker holds.
TEST_F(LlsPolling, UnacknowledgedAddressesDuringPollingAreNotSentAgainAndPollingGoesOn) {
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST"));
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "LLS_SET_ADDR", .count = 1});
    QTest::mouseClick(form->cbPollLLS, Qt::LeftButton);
    ASSERT_TRUE(WaitForCommand("LLS_SET_ADDR:1,2,3,4,5,6,7,8;", 1, 2000));
    // Moving the clock 3 s ahead makes the LLS request due without waiting.
    clock.SetOffset(3000);  // the LLS request is due
    ASSERT_TRUE(WaitForCommand("LLS_TEST", 1, 5000));
    const int inputs = CountOf("INPUTS_TEST");
    // Three more input requests show that polling goes on after the unanswered addresses.
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", inputs + 3));
    EXPECT_TRUE(Polling());
    EXPECT_EQ(Status(), QStringLiteral("Опрос запущен"));
    int sent = 0;
    for (const std::string& command : Commands()) sent += command.rfind("LLS_SET_ADDR:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(sent, 1) << "no second try";
    EXPECT_TRUE(EditsEnabled(false)) << "the addresses stay in use";
}

}  // namespace
