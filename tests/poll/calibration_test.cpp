// The accelerometer calibration button on the inputs tab.
#include <QElapsedTimer>

#include "poll_form_fixture.h"

namespace {

using Calibration = PollFormFixture;

// On a connected tracker, one click sends exactly MMA_CALIBRATE, and the default reply gives a
// single information box.
TEST_F(Calibration, ConfirmedStartShowsTheInformationBox) {
    WaitConnected();
    QTest::mouseClick(form->btnMMACalibrate, Qt::LeftButton);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"MMA_CALIBRATE"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Orvantrix Control for WiFi"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Калибровка акселерометра запущена."));
}

// "STARTED" is seven bytes long, so a reply that starts with it counts as started even when more
// text follows.
TEST_F(Calibration, OnlyTheFirstSevenBytesCount) {
    WaitConnected();
    sim::SetReplyOverride(tracker, "MMA_CALIBRATE", {"STARTED and more"});
    QTest::mouseClick(form->btnMMACalibrate, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Калибровка акселерометра запущена."));
}

// The first click gets "STARTEX", which differs in the seventh byte, and the second click gets an
// empty reply. Neither shows a box, and the silent read must return in under 5 s.
TEST_F(Calibration, OtherOrMissingReplyShowsNothingWithinTheReadBound) {
    WaitConnected();
    sim::SetReplyOverride(tracker, "MMA_CALIBRATE", {"STARTEX", ""});
    QTest::mouseClick(form->btnMMACalibrate, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(form->btnMMACalibrate, Qt::LeftButton);  // silent: the read ends at its bound
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CountOf("MMA_CALIBRATE"), 2);
    // The link was closed again: polling can open it.
    Select(true);
    StartPolling();
    EXPECT_TRUE(WaitForCommand("INPUTS_TEST"));
    EXPECT_TRUE(StopPolling());
}

// With the tracker unplugged, the click shows the error box and sends no command at all.
TEST_F(Calibration, NoTrackerShowsTheErrorBox) {
    sim::Unplug(tracker);
    // Lets the event loop run for 200 ms between the unplug and the click.
    QTest::qWait(200);
    QTest::mouseClick(form->btnMMACalibrate, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Orvantrix Control for WiFi"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Устройство не подключено."));
    EXPECT_TRUE(Commands().empty());
}

// The button is disabled while polling runs, and even a direct call of the handler sends nothing.
// The button is enabled again once polling stops.
TEST_F(Calibration, DisabledWhilePollingRuns) {
    WaitConnected();
    EXPECT_TRUE(form->btnMMACalibrate->isEnabled());
    Select(true);
    StartPolling();
    EXPECT_FALSE(form->btnMMACalibrate->isEnabled());
    form->btnMMACalibrateClick();  // refused even when called directly
    ASSERT_TRUE(StopPolling());
    EXPECT_EQ(CountOf("MMA_CALIBRATE"), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(form->btnMMACalibrate->isEnabled());
}

}  // namespace
