// The main window on the in-process simulator: what the operator sees as trackers come, go and answer.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/sim_api.h"
#include "support/main_form_fixture.h"
#include "support/quiet_tracker.h"

namespace {

constexpr int kGenerousMs = 15000;  // a check with identification takes about two driver read time-outs

// Reads the colour the widget's palette gives its text. The tests compare it with plain black or
// red to tell a normal display from an error or a placeholder.
QColor TextColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

class WindowDeviceTest : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Runs after the fixture's own SetUp, so each test begins on an emptied simulated bus and
        // holds only the devices it adds.
        sim::ResetBus();
    }

    // Each tracker gets this serial unless another is passed, which is why the header checks
    // expect "OV000042".
    static sim::DeviceId AddTracker(int major, int minor, const std::string& serial = "OV000042") {
        return AddQuietTracker(serial, major, minor);
    }

    TMainForm& ShowOnSimulator() {
        // The form is built over the simulator's function table. Devices must be on the bus before
        // this call for the first identification to find them.
        form_ = std::make_unique<TMainForm>(&sim::Table(), dirs_);
        return Show();
    }

    bool StatusBecomes(const QString& text) {
        // Polls the status label until it shows exactly this text or the generous limit runs out.
        // Callers ASSERT on it where later checks need that state reached.
        return WaitUntil([&] { return form_->lblStatus->text() == text; }, kGenerousMs);
    }
};

TEST_F(WindowDeviceTest, IdentifiedTrackerFillsTheHeader) {
    // With firmware 3.09 the header shows "3.09", the minor number padded to two digits, and the
    // hardware panel shows "4".
    AddTracker(3, 9);
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(StatusBecomes("Устройство подключено"));
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::black));
    EXPECT_EQ(form.SerNum->text(), "OV000042");
    EXPECT_EQ(form.FVersion->text(), "3.09");
    EXPECT_EQ(form.HVersion->text(), "4");
    EXPECT_NE(TextColour(form.FVersion), QColor(Qt::red));
    EXPECT_TRUE(form.btnStartPoll->isEnabled());
}

TEST_F(WindowDeviceTest, OlderFirmwareLeavesTheHardwarePanelDashed) {
    // At 3.08 the tracker still identifies, but the hardware panel keeps its red dashes; only the
    // 3.09 case above fills it.
    AddTracker(3, 8);
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(StatusBecomes("Устройство подключено"));
    EXPECT_EQ(form.FVersion->text(), "3.08");
    EXPECT_EQ(form.HVersion->text(), "------");
    EXPECT_EQ(TextColour(form.HVersion), QColor(Qt::red));
}

TEST_F(WindowDeviceTest, TrackerThatCannotBeIdentifiedShowsTheErrorInRed) {
    const sim::DeviceId tracker = AddTracker(3, 9);
    // The version reply is replaced with one the form cannot read as a version. The serial still
    // arrives, so only the firmware panel and the red status report the failure, and polling stays
    // off.
    sim::SetReplyOverride(tracker, "FL_READ_VERSION$", {"KTVR-3.9"});
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(StatusBecomes("Ошибка чтения версии прошивки"));
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::red));
    EXPECT_EQ(form.SerNum->text(), "OV000042");
    EXPECT_EQ(form.FVersion->text(), "------");
    EXPECT_FALSE(form.btnStartPoll->isEnabled());
}

TEST_F(WindowDeviceTest, PullingTheTrackerOutShowsTheDisconnectedState) {
    const sim::DeviceId tracker = AddTracker(3, 9);
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(StatusBecomes("Устройство подключено"));
    sim::Unplug(tracker);  // the window's device watcher notices it by itself
    ASSERT_TRUE(StatusBecomes("Устройство отключено"));
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::black));
    // After removal every header panel returns to its red dash placeholder, while the status stays
    // black, since an absent tracker is not shown as an error.
    for (const QLabel* panel : {form.SerNum, form.FVersion, form.HVersion}) {
        EXPECT_EQ(panel->text(), "------");
        EXPECT_EQ(TextColour(panel), QColor(Qt::red));
    }
    EXPECT_FALSE(form.btnStartPoll->isEnabled());

    // Plugging the same tracker back brings a new identification, and the firmware panel is filled
    // again.
    sim::Plug(tracker);
    EXPECT_TRUE(StatusBecomes("Устройство подключено"));
    EXPECT_EQ(form.FVersion->text(), "3.09");
}

TEST_F(WindowDeviceTest, AdapterPluggedAheadOfTheTrackerDoesNotLoseIt) {
    // A second adapter of the same kind is added and unplugged before the form starts, so the
    // tracker is first in the device list.
    const sim::DeviceId other = sim::AddDevice("FT232R USB UART", "AHEAD");
    sim::Unplug(other);
    const sim::DeviceId tracker = AddTracker(3, 9);
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(StatusBecomes("Устройство подключено"));
    // With the other adapter absent, the tracker sits at list position 0.
    ASSERT_EQ(form.Device().DeviceIndex, 0);

    // The log is cleared so its first entry is the first command the form sends after the list
    // change.
    sim::ClearCommandLog(tracker);
    sim::Plug(other);  // the watcher sees the list change once; nothing else happens after it
    // Plugging the other adapter back puts it ahead in the list and moves the tracker to position
    // 1; the form must follow it there.
    ASSERT_TRUE(WaitUntil([&] { return form.Device().DeviceIndex == 1; }, kGenerousMs));
    EXPECT_TRUE(StatusBecomes("Устройство подключено"));
    EXPECT_EQ(form.FVersion->text(), "3.09");
    EXPECT_TRUE(form.btnStartPoll->isEnabled());
    const auto log = sim::CommandLog(tracker);
    ASSERT_FALSE(log.empty());
    // The form identifies the tracker again at its new position before sending anything else to
    // it.
    EXPECT_EQ(log.front().command, "FL_READ_VERSION$");
}

// Whether each of the three polling boxes, cbPollOW, cbPollCAN and cbPollGPS, is expected to be
// selectable.
struct Selectable {
    bool ow, can, gps;
};

// Holds the firmware at first identification and the firmware when plugged back, each with the
// selections expected for it.
struct ThresholdCase {
    int major, minor;
    Selectable first;
    int laterMajor, laterMinor;
    Selectable later;
};

// Names each case by its two firmware versions, for example "3.0 then 3.5".
void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.major << "." << c.minor << " then " << c.laterMajor << "." << c.laterMinor;
}

class WindowThresholdTest : public WindowDeviceTest, public ::testing::WithParamInterface<ThresholdCase> {
  protected:
    // A selection the firmware lacks is unticked and greyed; one it has is selectable and keeps its tick,
    // and one that comes back for a newer tracker comes back unticked.
    void ExpectSelectable(const Selectable& now, const Selectable& before) {
        // Each row pairs a box with whether it should be enabled now and whether it was ticked
        // before. A box is expected ticked only when both hold, so a tick removed by an earlier
        // firmware does not come back.
        const struct {
            QCheckBox* box;
            bool selectable;
            bool tickedBefore;
        } rows[] = {{form_->cbPollOW, now.ow, before.ow},
                    {form_->cbPollCAN, now.can, before.can},
                    {form_->cbPollGPS, now.gps, before.gps}};
        for (const auto& r : rows) {
            EXPECT_EQ(r.box->isEnabled(), r.selectable) << r.box->objectName().toStdString();
            EXPECT_EQ(r.box->isChecked(), r.selectable && r.tickedBefore)
                << r.box->objectName().toStdString();
        }
    }
};

// Each selection follows its own firmware threshold, in both directions, through real identifications.
TEST_P(WindowThresholdTest, SelectionsFollowTheIdentifiedFirmware) {
    const ThresholdCase& c = GetParam();
    const sim::DeviceId tracker = AddTracker(c.major, c.minor);
    TMainForm& form = ShowOnSimulator();
    // All three boxes are ticked before the status arrives, so the first check shows which ticks
    // identification removed.
    for (QCheckBox* box : {form.cbPollOW, form.cbPollCAN, form.cbPollGPS}) box->setChecked(true);
    ASSERT_TRUE(StatusBecomes("Устройство подключено"));
    ExpectSelectable(c.first, Selectable{true, true, true});

    sim::Unplug(tracker);
    ASSERT_TRUE(StatusBecomes("Устройство отключено"));
    // The firmware is changed while the tracker is out, so plugging it back brings a second real
    // identification with the new version.
    sim::SetFirmware(tracker, c.laterMajor, c.laterMinor);
    sim::Plug(tracker);
    ASSERT_TRUE(StatusBecomes("Устройство подключено"));
    // Formats the expected header as the form does: 3 and 5 give "3.05".
    EXPECT_EQ(form.FVersion->text(), QString::asprintf("%d.%02d", c.laterMajor, c.laterMinor));
    // The first case's selections serve as the earlier ticks, so a box the first firmware disabled
    // is expected back unticked.
    ExpectSelectable(c.later, c.first);
}

// The cases cross each threshold in both directions. CAN appears between 2.99 and 3.00, 1-Wire
// between 3.04 and 3.05, and GPS between 3.06 and 3.07; the last case goes down from 3.09 to 3.04.
INSTANTIATE_TEST_SUITE_P(
    Firmware, WindowThresholdTest,
    ::testing::Values(ThresholdCase{2, 99, {false, false, false}, 3, 9, {true, true, true}},
                      ThresholdCase{3, 0, {false, true, false}, 3, 5, {true, true, false}},
                      ThresholdCase{3, 6, {true, true, false}, 3, 7, {true, true, true}},
                      ThresholdCase{3, 9, {true, true, true}, 3, 4, {false, true, false}}));

TEST_F(WindowDeviceTest, TrackerHeldByTheSerialDriverIsExplained) {
    const sim::DeviceId tracker = AddTracker(3, 9);
    // The tracker is listed but fails to open with this status. The form shows its busy
    // explanation in red instead of identifying.
    sim::SetOpenFailure(tracker, d2xx::kDeviceNotOpened);
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(StatusBecomes(DeviceLink::kUnnamedBusyText));
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::red));
    sim::SetOpenFailure(tracker, 0);  // released: the list changes and the watcher checks again
    EXPECT_TRUE(StatusBecomes("Устройство подключено"));
}

TEST_F(WindowDeviceTest, TrackerWithoutAccessRightsIsExplained) {
    const sim::DeviceId tracker = AddTracker(3, 9);
    // An open failure with the not-found status is reported as missing access rights, also in red.
    sim::SetOpenFailure(tracker, d2xx::kDeviceNotFound);
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(StatusBecomes(DeviceLink::kTrackerNoAccessText));
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::red));
    sim::SetOpenFailure(tracker, 0);
    form.OnDeviceChange();  // the list itself did not change: a udev notice would bring this check
    EXPECT_TRUE(StatusBecomes("Устройство подключено"));
}

TEST_F(WindowDeviceTest, DriverThatCannotListIsExplained) {
    sim::AddDevice("FT232R USB UART", "OTHER");
    // The list call itself fails, so nothing is identified. The status shows the driver's error
    // with its code, the serial stays dashed, and polling is off.
    sim::SetListFailure(d2xx::kOtherError);
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(
        StatusBecomes(QStringLiteral("Драйвер FTDI не смог прочитать список USB-устройств (ошибка 18): "
                                     "проверьте доступ к USB (см. README)")));
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::red));
    EXPECT_EQ(form.SerNum->text(), "------");
    EXPECT_FALSE(form.btnStartPoll->isEnabled());

    sim::SetListFailure(0);  // the list reads again: the watcher sees it change
    // Once listing works again, only the non-tracker adapter is there, so the status is the plain
    // black disconnected text rather than an error.
    ASSERT_TRUE(StatusBecomes("Устройство отключено"));
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::black));
    // A tracker added now is found with no other prompt.
    AddTracker(3, 9);
    EXPECT_TRUE(StatusBecomes("Устройство подключено"));
}

}  // namespace
