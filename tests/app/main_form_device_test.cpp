/*
 * Drives TMainForm through MainFormFixture to check what SetConnectedState and
 * SetDisconnectedState do to the poll check boxes, the poll button, the status line and a running
 * poll thread. The firmware version set on Device() decides which optional selections are offered.
 * One test reads back what closing the form writes to the settings file. Create builds the form
 * without showing it, and Show displays it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "support/main_form_fixture.h"

namespace {

// Whether each of the three firmware-dependent boxes is offered at this version.
struct FirmwareCase {
    std::uint32_t firmware;
    bool ow, can, gps;  // selectable
};

class ConnectedState : public MainFormFixture, public ::testing::WithParamInterface<FirmwareCase> {};

// All boxes are ticked first, so the test also proves that a box the firmware cannot use ends up
// unticked, not merely greyed.
TEST_P(ConnectedState, EachSelectionFollowsItsOwnFirmwareThreshold) {
    const FirmwareCase& c = GetParam();
    TMainForm& form = Show();
    for (QCheckBox* box :
         {form.cbPollOW, form.cbPollCAN, form.cbPollGPS, form.cbPollInputs, form.cbPollLLS}) {
        box->setChecked(true);
    }
    form.Device().FirmwareVersion = c.firmware;
    form.SetConnectedState();
    const struct {
        QCheckBox* box;
        bool selectable;
    } rows[] = {{form.cbPollOW, c.ow}, {form.cbPollCAN, c.can}, {form.cbPollGPS, c.gps}};
    for (const auto& r : rows) {
        EXPECT_EQ(r.box->isEnabled(), r.selectable)
            << r.box->objectName().toStdString() << " at " << c.firmware;
        EXPECT_EQ(r.box->isChecked(), r.selectable)
            << r.box->objectName().toStdString() << " at " << c.firmware;
    }
    EXPECT_TRUE(form.cbPollInputs->isChecked() && form.cbPollInputs->isEnabled());
    EXPECT_TRUE(form.cbPollLLS->isChecked() && form.cbPollLLS->isEnabled());
    EXPECT_TRUE(form.btnStartPoll->isEnabled());
    EXPECT_EQ(form.lblStatus->text(), "Устройство подключено");
    EXPECT_EQ(form.lblStatus->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// The rows put the thresholds at 300 for CAN, 305 for OW and 307 for GPS. 299, 304 and 306 each
// sit one below a threshold.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ConnectedState,
    ::testing::Values(FirmwareCase{200, false, false, false}, FirmwareCase{299, false, false, false},
                      FirmwareCase{300, false, true, false}, FirmwareCase{304, false, true, false},
                      FirmwareCase{305, true, true, false}, FirmwareCase{306, true, true, false},
                      FirmwareCase{307, true, true, true}, FirmwareCase{309, true, true, true}));

using DeviceStates = MainFormFixture;

// OW was unticked at 299. A 309 device makes it enabled again, but the earlier tick is not brought
// back.
TEST_F(DeviceStates, ANewerTrackerMakesSelectionsAvailableAgainButUnticked) {
    TMainForm& form = Show();
    form.cbPollOW->setChecked(true);
    form.Device().FirmwareVersion = 299;
    form.SetConnectedState();
    ASSERT_FALSE(form.cbPollOW->isEnabled());
    form.SetDisconnectedState();
    form.Device().FirmwareVersion = 309;
    form.SetConnectedState();
    for (QCheckBox* box : {form.cbPollOW, form.cbPollCAN, form.cbPollGPS}) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
}

// Ticks read from the settings for selections that the 299 firmware cannot use must be saved as 0
// on close, not copied through from the file.
TEST_F(DeviceStates, UntickedOlderSelectionsAreSavedAsZero) {
    WriteProgramSettings("[COMMON]\nMainForm=100,200,800,550,1,1,1,1,0\n");
    TMainForm& form = Show();
    form.Device().FirmwareVersion = 299;
    form.SetConnectedState();
    form.close();
    EXPECT_TRUE(ReadFile(form.SettingsWritePath()).contains(",1,1,0,0,0"));
}

// A poll thread that runs until it is told to stop.
class WaitingThread : public QThread {
  protected:
    // Sleeps in 5 ms steps and ends only after requestInterruption, so finishing proves
    // SetDisconnectedState asked it to stop.
    void run() override {
        while (!isInterruptionRequested()) msleep(5);
    }
};

TEST_F(DeviceStates, DisconnectedStateDisablesThePollButtonAndTellsThePollThreadToStop) {
    TMainForm& form = Show();
    form.Device().FirmwareVersion = 309;
    form.SetConnectedState();
    ASSERT_TRUE(form.btnStartPoll->isEnabled());
    WaitingThread thread;
    thread.start();
    // Assigned by hand to stand for a running poll. PollThreadHoldsLink must then report it.
    form.ActivePollThread = &thread;
    EXPECT_TRUE(form.PollThreadHoldsLink());
    form.SetDisconnectedState();
    // Without an interruption request the thread would never end, so this wait failing after 10 s
    // means the stop request was not sent.
    EXPECT_TRUE(thread.wait(10000));
    EXPECT_FALSE(form.btnStartPoll->isEnabled());
    EXPECT_EQ(form.lblStatus->text(), "Устройство отключено");
    EXPECT_EQ(form.HVersion->text(), "------");
    // Cleared before the local thread is destroyed, so the form keeps no pointer to it.
    form.ActivePollThread = nullptr;
    EXPECT_FALSE(form.PollThreadHoldsLink());
}

// initTimer starts only when the window is shown, and it fires once: after firing it goes
// inactive, which WaitUntil waits up to 5 s to see.
TEST_F(DeviceStates, InitTimerFiresOnceAfterShow) {
    TMainForm& form = Create();
    EXPECT_FALSE(form.initTimer->isActive());  // disabled until the window is shown
    Show();
    EXPECT_TRUE(form.initTimer->isActive());
    EXPECT_TRUE(WaitUntil([&] { return !form.initTimer->isActive(); }, 5000));
}

}  // namespace
