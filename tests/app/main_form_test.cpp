/*
 * Checks the main window's fixed frame after Show(): the named controls and their texts, the five
 * tab sheets, menus, timers, title and fixed client size, the disconnected state, and the colours
 * ShowStatus and the header panel methods give their labels. It also checks how far FindControl
 * searches by default, that the exit menu item closes the window and writes the settings file, and
 * that lit indicators fade one after another through ClearShapeTimer, which is set for the
 * earliest lit indicator and then again for the next one still lit.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "support/main_form_fixture.h"
#include "ui/find_control.h"
#include "ui/poll_indicator.h"

namespace {

// The text colour from the widget's palette, which is what the colour checks below compare.
QColor TextColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

using MainFormFrame = MainFormFixture;

TEST_F(MainFormFrame, HasTheNamedControlsWithTheirTexts) {
    TMainForm& form = Show();
    for (const char* name :
         {"SerNum", "FVersion", "HVersion", "PageControl1", "gbPollSettings", "cbPollInputs", "cbPollLLS",
          "cbPollCAN", "cbPollOW", "cbPollGPS", "btnStartPoll", "cbAutoStartPoll", "lblStatus"}) {
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    }
    // Each poll box with its caption; with no settings file every box starts unchecked.
    const struct {
        const char* name;
        const char* text;
    } boxes[] = {{"cbPollInputs", "Опрос состояния входов"},
                 {"cbPollLLS", "Опрос LLS датчиков"},
                 {"cbPollCAN", "Опрос CAN шины"},
                 {"cbPollOW", "Опрос 1wire устройств"},
                 {"cbPollGPS", "Опрос GPS-приёмника"},
                 {"cbAutoStartPoll", "Запускать автоматически"}};
    for (const auto& b : boxes) {
        auto* box = form.findChild<QCheckBox*>(b.name);
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(box->text(), QString::fromUtf8(b.text));
        EXPECT_FALSE(box->isChecked()) << b.name;
    }
    EXPECT_EQ(form.gbPollSettings->title(), "Параметры опроса");
    EXPECT_EQ(form.btnStartPoll->text(), "Включить опрос");
    EXPECT_TRUE(form.btnStartPoll->font().bold());
}

TEST_F(MainFormFrame, PageControlHasFiveSheetsInOrderFirstActive) {
    TMainForm& form = Show();
    const char* names[] = {"Inputs", "LLSSensors", "TabSheet1", "OWTab", "GPSTab"};
    const char* captions[] = {"Входы/выходы", "RS485/LLS", "CAN", "1-wire", "GPS"};
    ASSERT_EQ(form.PageControl1->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form.PageControl1->widget(i)->objectName(), names[i]);
        EXPECT_EQ(form.PageControl1->tabText(i), QString::fromUtf8(captions[i]));
        // ContainerKindOf must class each sheet as a tab sheet and PageControl1 as a page control.
        EXPECT_EQ(ContainerKindOf(form.PageControl1->widget(i)), ContainerKind::TabSheet);
    }
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_EQ(ContainerKindOf(form.PageControl1), ContainerKind::PageControl);
}

// Every flash ends by itself, in the order lit, with no further display to wake the window: the fade
// timer, set for the earliest lit indicator, is set again for the next one still lit.
TEST_F(MainFormFrame, IndicatorsFadeInTurnWithoutAFurtherDisplay) {
    TMainForm& form = Show();
    std::vector<PollIndicator*> shapes;
    // Only named indicators take part, and those with design tag 120 are left out.
    for (PollIndicator* shape : form.findChildren<PollIndicator*>()) {
        if (!shape->objectName().isEmpty() && shape->designTag() != 120) shapes.push_back(shape);
    }
    ASSERT_GE(shapes.size(), 3u);
    // First, middle and last, lit 30 ms apart so each has a later stamp than the one before.
    const std::vector<PollIndicator*> lit = {shapes.front(), shapes[shapes.size() / 2], shapes.back()};
    std::vector<std::uint32_t> stamps;
    for (PollIndicator* shape : lit) {
        stamps.push_back(clock_.Now());
        LightIndicator(shape, stamps.back());
        // After each lighting the single-shot fade timer must be running.
        EXPECT_TRUE(form.ClearShapeTimer->isActive());
        QTest::qWait(30);
    }
    // 0 marks an indicator not yet seen dark; the wait records the clock reading when each one
    // goes dark.
    std::vector<std::uint32_t> darkAt(lit.size(), 0);
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (std::size_t i = 0; i < lit.size(); ++i) {
                if (darkAt[i] == 0 && !lit[i]->lit()) darkAt[i] = clock_.Now();
            }
            return std::all_of(darkAt.begin(), darkAt.end(), [](std::uint32_t t) { return t != 0; });
        },
        3000));
    for (std::size_t i = 0; i < lit.size(); ++i) {
        // Unsigned difference of two clock readings: each indicator stayed lit at least
        // kIndicatorFlashMs.
        EXPECT_GE(darkAt[i] - stamps[i], kIndicatorFlashMs) << "indicator " << i;
        EXPECT_EQ(lit[i]->brushColor(), QColor(Qt::white)) << "indicator " << i;
        if (i > 0) {
            EXPECT_LE(darkAt[i - 1], darkAt[i]) << "faded in the order lit";
        }
    }
    // Once the last indicator fades, the timer is not set again.
    EXPECT_FALSE(form.ClearShapeTimer->isActive()) << "nothing left to fade";
}

TEST_F(MainFormFrame, MenuTimersTitleAndFixedClientArea) {
    TMainForm& form = Show();
    EXPECT_EQ(form.N1->title(), "Файл");
    EXPECT_EQ(form.mExit->text(), "Выход");
    EXPECT_EQ(form.N8->title(), "Справка");
    EXPECT_EQ(form.N9->text(), "О программе");
    // The start timer fires once, 100 ms after it starts.
    EXPECT_EQ(form.initTimer->interval(), 100);
    EXPECT_TRUE(form.initTimer->isSingleShot());
    EXPECT_TRUE(form.ClearShapeTimer->isSingleShot()) << "set for the next fade, not ticking";
    EXPECT_FALSE(form.ClearShapeTimer->isActive()) << "nothing is lit yet";
    EXPECT_EQ(form.windowTitle(), "Orvantrix Control for WiFi 1.3.0");
    EXPECT_EQ(form.centralWidget()->size(), QSize(794, 492));
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());  // the operator cannot resize it
}

TEST_F(MainFormFrame, ShowsTheDisconnectedStateWhenShown) {
    TMainForm& form = Show();
    for (QLabel* panel : {form.SerNum, form.FVersion, form.HVersion}) {
        // With no tracker, the three header panels show "------" in bold red.
        EXPECT_EQ(panel->text(), "------");
        EXPECT_EQ(TextColour(panel), QColor(Qt::red));
        EXPECT_TRUE(panel->font().bold());
    }
    EXPECT_FALSE(form.btnStartPoll->isEnabled());
    EXPECT_EQ(form.lblStatus->text(), "Устройство отключено");
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::black));
    // Device() starts with its defaults: the description prefix and a firmware version of 200.
    EXPECT_EQ(form.Device().DescriptionPrefix, "Orvantrix");
    EXPECT_EQ(form.Device().FirmwareVersion, 200u);
}

TEST_F(MainFormFrame, ShowStatusIsRedForErrorsBlackOtherwise) {
    TMainForm& form = Show();
    // true selects red, false black.
    form.ShowStatus("Ошибка чтения версии прошивки", true);
    EXPECT_EQ(form.lblStatus->text(), "Ошибка чтения версии прошивки");
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::red));
    form.ShowStatus("Опрос завершен", false);
    EXPECT_EQ(TextColour(form.lblStatus), QColor(Qt::black));
}

TEST_F(MainFormFrame, HeaderPanelsShowTrackerTextsInTheNormalColour) {
    TMainForm& form = Show();
    form.ShowSerialNumber("OV000001");
    form.ShowFirmwareVersion("3.09");
    form.ShowHardwareVersion("4");
    EXPECT_EQ(form.SerNum->text(), "OV000001");
    EXPECT_EQ(form.FVersion->text(), "3.09");
    EXPECT_EQ(form.HVersion->text(), "4");
    for (QLabel* panel : {form.SerNum, form.FVersion, form.HVersion}) {
        // Tracker texts take the application palette's text colour; SetDisconnectedState turns
        // them red again.
        EXPECT_EQ(TextColour(panel), QGuiApplication::palette().color(QPalette::WindowText));
    }
    form.SetDisconnectedState();
    EXPECT_EQ(form.SerNum->text(), "------");
    EXPECT_EQ(TextColour(form.SerNum), QColor(Qt::red));
}

TEST_F(MainFormFrame, FindControlSearchesThePageControlUnlessGivenAnotherContainer) {
    TMainForm& form = Show();
    auto* group = form.Inputs->findChild<QGroupBox*>("gbCounters");
    ASSERT_NE(group, nullptr);
    auto* label = group->findChild<QLabel*>("lblInCnt3");
    ASSERT_NE(label, nullptr);
    // With no container the search starts at PageControl1 and reaches the label nested in the
    // gbCounters group.
    EXPECT_EQ(form.FindControl("lblInCnt3"), label);
    EXPECT_EQ(form.FindControl("lblInCnt3", group), label);
    // SerNum and btnStartPoll lie outside the page control, in the pHeader and pBottom panels, and
    // are found only when those panels are passed.
    EXPECT_EQ(form.FindControl("SerNum"), nullptr);  // outside the page control
    EXPECT_EQ(form.FindControl("SerNum", form.centralWidget()->findChild<Panel*>("pHeader")), form.SerNum);
    EXPECT_EQ(form.FindControl("btnStartPoll", form.centralWidget()->findChild<Panel*>("pBottom")),
              form.btnStartPoll);
}

TEST_F(MainFormFrame, ExitMenuItemClosesTheWindowAndWritesSettings) {
    TMainForm& form = Show();
    ASSERT_TRUE(form.isVisible());
    // Triggering mExit must hide the window and leave a non-empty file at SettingsWritePath().
    form.mExit->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(ReadFile(form.SettingsWritePath()).isEmpty());
}

}  // namespace
