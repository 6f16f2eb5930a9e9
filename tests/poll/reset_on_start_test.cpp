// Every start of polling puts the inputs tab back to its placeholders; the operator's own settings stay.
#include <QLineEdit>
#include <QProgressBar>

#include "poll_form_fixture.h"

namespace {

using ResetOnStart = PollFormFixture;

TEST_F(ResetOnStart, StartResetsValuesButNotPicturesOutputsOrMultipliers) {
    // Fifth input on, counter 4 at 9. Once polled, lblInCnt4 shows "9", which proves a real value
    // was on screen before the reset.
    sim::TrackerState state;
    state.inputs = {0, 0, 0, 0, 1, 0, 0, 0};
    state.analog1 = 700;
    state.counterTotals[3] = 9;
    sim::SetState(tracker, state);
    WaitConnected();
    Select(true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Text("lblInCnt4") == QStringLiteral("9"); }, 5000));
    ASSERT_TRUE(StopPolling());
    EXPECT_EQ(Text("lblInCnt4"), QStringLiteral("9")) << "stopping keeps the last values";

    auto* multiplier = qobject_cast<QLineEdit*>(form->FindControl(QStringLiteral("edAin1Mult")));
    ASSERT_NE(multiplier, nullptr);
    multiplier->setText(QStringLiteral("3"));
    Output(2)->setChecked(true);
    // A silent tracker answers nothing in the second run, so whatever the labels show next comes
    // from the reset at start, not from a reply.
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "", .count = -1});
    StartPolling();
    // Each of the eight inputs goes back to "-", its counter to "-" and its frequency to "(- Hz)".
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Text(NumberedName(QStringLiteral("lblIn"), n).toLatin1().constData()), QStringLiteral("-"));
        EXPECT_EQ(Text(NumberedName(QStringLiteral("lblInCnt"), n).toLatin1().constData()),
                  QStringLiteral("-"));
        EXPECT_EQ(Text(NumberedName(QStringLiteral("lblInFreq"), n).toLatin1().constData()),
                  QStringLiteral("(- Hz)"));
    }
    for (const char* name : {"lblAinVal1", "lblAinVal2", "lblAinCalc1", "lblAinCalc2", "lblPowerVal",
                             "lblReservPowerVal", "lblPowerCalc", "lblReservPowerCalc"}) {
        EXPECT_EQ(Text(name), QStringLiteral("-")) << name;
    }
    // Every analog bar returns to zero.
    for (int n = 1; n <= 4; ++n) {
        auto* bar = qobject_cast<QProgressBar*>(form->FindControl(NumberedName(QStringLiteral("prbAin"), n)));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->value(), 0);
    }
    // A picture shown before the start stays shown, as do the typed multiplier and the ticked
    // output.
    EXPECT_FALSE(form->FindControl(QStringLiteral("dIn5ImgZ"))->isHidden()) << "pictures are kept";
    EXPECT_EQ(multiplier->text(), QStringLiteral("3"));
    EXPECT_TRUE(Output(2)->isChecked());
    ASSERT_TRUE(StopPolling());
}

}  // namespace
