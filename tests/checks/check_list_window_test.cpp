// The check list in the main window: "Вид" → "Проверка установки" (Ctrl+K) opens it beside the window, its
// fields are kept in the settings file, the tracker it reports is the one identified, and the production line
// polls what its template reads.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "checks/check_window.h"
#include "checks/production_line.h"
#include "groups/inputs/inputs_readings.h"
#include "poll/poll_form_fixture.h"

namespace {

// Reuses the poll form fixture as it is: form, a simulated tracker, a settings folder and a clock.
class CheckListInWindow : public PollFormFixture {};

TEST_F(CheckListInWindow, TheViewMenuStandsBetweenFileAndHelpAndOpensOneNonModalList) {
    QStringList menus;
    for (QAction* action : form->menuBar()->actions()) menus << action->text();
    EXPECT_EQ(menus, (QStringList{"Файл", "Вид", "Справка"}));
    ASSERT_NE(form->mCheckList, nullptr);
    EXPECT_EQ(form->mCheckList->text(), "Проверка установки");
    EXPECT_EQ(form->mCheckList->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    // The list does not exist until the menu action is first triggered.
    EXPECT_EQ(form->CheckList(), nullptr);
    form->mCheckList->trigger();
    checks::CheckWindow* list = form->CheckList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_TRUE(list->isWindow());
    EXPECT_EQ(list->windowTitle(), "Проверка установки");
    // A second trigger finds the list already open and gives back that same window.
    form->mCheckList->trigger();
    EXPECT_EQ(form->CheckList(), list) << "the same list, brought forward";
}

TEST_F(CheckListInWindow, TheOperatorAndTheVehicleAreKeptInTheSettingsFile) {
    form->OpenCheckList();
    form->CheckList()
        ->findChild<QLineEdit*>(QStringLiteral("edCheckOperator"))
        ->setText(QStringLiteral("Сидоров"));
    form->CheckList()
        ->findChild<QLineEdit*>(QStringLiteral("edCheckVehicle"))
        ->setText(QStringLiteral("К777КК 50"));
    // The settings are written when the window closes, so the test waits until it is hidden before
    // reading the file.
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 5000));
    // The path is taken before the form is destroyed, because it cannot be asked for afterwards.
    const QString settings = form->SettingsWritePath();
    form.reset();
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[CHECK]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Operator=Сидоров"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vehicle=К777КК 50"))) << text.toStdString();

    // A new form on the same folders must read both fields back into the list.
    form = std::make_unique<TMainForm>(&sim::Table(), SettingsDirs{dir.path(), dir.path()}, &clock);
    form->show();
    form->OpenCheckList();
    EXPECT_EQ(form->CheckList()->OperatorName(), "Сидоров");
    EXPECT_EQ(form->CheckList()->Vehicle(), "К777КК 50");
}

TEST_F(CheckListInWindow, NothingTypedLeavesTheSettingsFileWithoutTheCheckSection) {
    form->OpenCheckList();
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 5000));
    QFile file(form->SettingsWritePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // With both fields empty, no [CHECK] section is written at all.
    EXPECT_FALSE(file.readAll().contains("[CHECK]"));
}

TEST_F(CheckListInWindow, TheTrackerIsTheOneIdentifiedUntilItIsGone) {
    // The spies exist before the connection is made, so the one identification is counted.
    QSignalSpy identified(form.get(), &TMainForm::TrackerIdentified);
    QSignalSpy gone(form.get(), &TMainForm::TrackerGone);
    WaitConnected();
    EXPECT_EQ(identified.count(), 1);
    EXPECT_EQ(form->Tracker().number, "OV000001");
    EXPECT_EQ(form->Tracker().firmware, "3.09");
    EXPECT_EQ(form->Tracker().hardware, "4");
    // The count is taken before unplugging, so an earlier TrackerGone cannot satisfy the wait.
    const int goneBefore = gone.count();
    sim::Unplug(tracker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.count() > goneBefore; }, 5000));
    EXPECT_TRUE(form->Tracker().number.isEmpty());
}

TEST_F(CheckListInWindow, PollingForACheckTicksTheGroupsOfItsTabsAndStarts) {
    WaitConnected();
    Select(false);
    // Tabs are named by their object names. The test shows GPSTab ticks GPS and TabSheet1 ticks
    // CAN, while Inputs, whose tab is not listed, stays unticked. Polling starts at once.
    form->PollTabs({QStringLiteral("GPSTab"), QStringLiteral("TabSheet1")});
    EXPECT_TRUE(form->cbPollGPS->isChecked());
    EXPECT_TRUE(form->cbPollCAN->isChecked());
    EXPECT_FALSE(form->cbPollInputs->isChecked());
    ASSERT_TRUE(Polling());
    // Seeing the GPS command go to the tracker shows that polling really started with the ticked
    // group.
    EXPECT_TRUE(WaitForCommand("GPS_CONTROL"));
    form->StopPolling();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000));
}

class CheckListOnOldFirmware : public PollFormFixture {
  protected:
    sim::TrackerConfig Tracker() override {
        sim::TrackerConfig config = PollFormFixture::Tracker();
        // With minor version 6 the simulated tracker reports firmware 3.06.
        config.firmwareMinor = 6;  // 3.06: no GPS
        return config;
    }
};

TEST_F(CheckListOnOldFirmware, AGroupTheFirmwareLacksStaysOff) {
    WaitConnected();
    Select(false);
    form->PollTabs({QStringLiteral("GPSTab"), QStringLiteral("Inputs")});
    // The GPS tab is asked for but left unticked, while Inputs from the same call is ticked.
    EXPECT_FALSE(form->cbPollGPS->isChecked());
    EXPECT_TRUE(form->cbPollInputs->isChecked());
    EXPECT_TRUE(StopPolling());
}

TEST_F(CheckListInWindow, TheProductionLineChecksTheTrackerIdentifiedAndSavesItsReport) {
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    WaitConnected();
    checks::CheckTemplate t;
    t.name = QStringLiteral("Питание");
    t.rules.push_back({.kind = checks::RuleKind::Range,
                       .condition = {{.decl = &inputs::Readings().supplyVolts}, {11.5, 30.0}}});
    // The template's only rule reads the supply, so starting the line ticks Inputs, the group that
    // rule needs.
    form->StartProductionLine(t, reports.path());
    ASSERT_NE(form->Production(), nullptr);
    EXPECT_TRUE(form->cbPollInputs->isChecked());
    // The report takes the identified tracker's number as the start of its name. The test waits up
    // to 20 s for its JSON.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !QDir(reports.path()).entryList({QStringLiteral("OV000001_*.json")}).isEmpty(); },
        20000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Polling(); }, 5000)) << "polling stops with the check";
}

}  // namespace
