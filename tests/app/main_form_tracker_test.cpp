// The main window with the simulated tracker on the bus: the device check from the start timer and from a
// device-change notice, down to the window's states.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/sim_api.h"
#include "support/main_form_fixture.h"

namespace {

// Runs on the simulated bus, which is emptied before and after each test so that trackers one test
// adds never reach the next.
class MainFormWithTracker : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        sim::ResetBus();
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        sim::ResetBus();
    }

    TMainForm& ShowOnSimulator() {
        // The window gets the simulator's table in place of the kernel one.
        form_ = std::make_unique<TMainForm>(&sim::Table(), dirs_);
        return Show();
    }

    bool WaitForStatus(const QString& text) {
        // 10 s leaves time for the start timer and the device check to finish.
        return WaitUntil([&] { return form_->lblStatus->text() == text; }, 10000);
    }
};

TEST_F(MainFormWithTracker, StartTimerFindsAndIdentifiesTheTracker) {
    sim::TrackerConfig config;
    config.serial = "OV123456";
    config.firmwareMajor = 3;
    config.firmwareMinor = 9;
    config.hardwareVersion = 4;
    sim::AddTracker(config);
    TMainForm& form = ShowOnSimulator();
    // Firmware 3 and 9 show as "3.09" and are kept as 309, so the minor part takes two digits.
    ASSERT_TRUE(WaitForStatus("Устройство подключено"));
    EXPECT_EQ(form.SerNum->text(), "OV123456");
    EXPECT_EQ(form.FVersion->text(), "3.09");
    EXPECT_EQ(form.HVersion->text(), "4");
    EXPECT_TRUE(form.btnStartPoll->isEnabled());
    EXPECT_EQ(form.Device().FirmwareVersion, 309u);
    for (QCheckBox* box : {form.cbPollOW, form.cbPollCAN, form.cbPollGPS}) EXPECT_TRUE(box->isEnabled());
}

TEST_F(MainFormWithTracker, OlderFirmwareGreysTheSelectionsItLacks) {
    sim::TrackerConfig config;
    config.firmwareMajor = 3;
    config.firmwareMinor = 5;
    sim::AddTracker(config);
    // The settings ask for all four poll kinds; firmware 3.05 leaves the GPS box disabled and
    // unchecked, while the 1-Wire and CAN boxes stay enabled and on.
    WriteProgramSettings("[COMMON]\nMainForm=100,200,800,550,1,1,1,1,0\n");
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(WaitForStatus("Устройство подключено"));
    EXPECT_TRUE(form.cbPollOW->isEnabled() && form.cbPollOW->isChecked());
    EXPECT_TRUE(form.cbPollCAN->isEnabled() && form.cbPollCAN->isChecked());
    EXPECT_FALSE(form.cbPollGPS->isEnabled());
    EXPECT_FALSE(form.cbPollGPS->isChecked());
}

TEST_F(MainFormWithTracker, RemovalNoticeShowsTheDisconnectedState) {
    const sim::DeviceId tracker = sim::AddTracker();
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(WaitForStatus("Устройство подключено"));
    sim::Unplug(tracker);
    // Called directly, as a device-change notice would call it; the window checks again and must
    // show the disconnected state.
    form.OnDeviceChange();
    ASSERT_TRUE(WaitForStatus("Устройство отключено"));
    EXPECT_EQ(form.SerNum->text(), "------");
    EXPECT_FALSE(form.btnStartPoll->isEnabled());
    sim::Plug(tracker);
    form.OnDeviceChange();
    EXPECT_TRUE(WaitForStatus("Устройство подключено"));
}

TEST_F(MainFormWithTracker, NoTrackerLeavesTheWindowDisconnectedWithoutAMessage) {
    // A device that is not a tracker: the window must stay disconnected with no new status.
    sim::AddDevice("FT232R USB UART", "A1B2C3");
    TMainForm& form = ShowOnSimulator();
    EXPECT_TRUE(WaitUntil([&] { return !form.initTimer->isActive(); }, 5000));
    // 200 ms more after the start timer stops, so that a late status change would show.
    WaitUntil([] { return false; }, 200);
    EXPECT_EQ(form.lblStatus->text(), "Устройство отключено");
    EXPECT_EQ(form.SerNum->text(), "------");
}

}  // namespace
