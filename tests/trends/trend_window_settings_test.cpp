// The trend window in the main window: its item in the "Вид" menu, its own section of the settings file
// (never [COMMON]), reopening at start when it was open at close, and --trends.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/ini_file.h"
#include "base/decoded_view.h"
#include "groups/inputs/inputs_readings.h"
#include "support/main_form_fixture.h"
#include "support/qt_printers.h"
#include "trends/trend_chart.h"
#include "trends/trend_store.h"
#include "trends/trend_window.h"
#include "trends/trends.h"

namespace {

// Fixture that closes and recreates the main window on the same program folder. Settings written
// when one window closes are then read by the next.
class TrendWindowInMainWindow : public MainFormFixture {
  protected:
    // The settings file sits in the fixture's program folder under the main form's fixed file
    // name.
    QString SettingsFile() const { return QDir(programDir_.path()).filePath(TMainForm::kSettingsFileName); }
    QString Value(const char* key) const {
        return ReadIniValue(SettingsFile(), "TRENDS", QByteArray(key), QStringLiteral("<none>"));
    }
    // Closes the window as the user does and makes a new one on the same settings.
    TMainForm& Restart() {
        // Closing first lets the form write its settings as on a user's close. Only then is it
        // destroyed, and queued events of the old window run before a new one is shown.
        form_->close();
        form_.reset();
        QCoreApplication::processEvents();
        return Show();
    }
};

TEST_F(TrendWindowInMainWindow, ViewMenuBetweenFileAndHelpOpensItWithCtrlG) {
    TMainForm& form = Show();
    QStringList menus;
    for (QAction* action : form.menuBar()->actions()) menus << action->text();
    // The menu bar must hold exactly these three menus in this order.
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Файл"), QStringLiteral("Вид"), QStringLiteral("Справка")}));
    ASSERT_NE(form.mTrends, nullptr);
    EXPECT_EQ(form.mTrends->text(), QStringLiteral("Графики"));
    EXPECT_EQ(form.mTrends->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    // The trend window is made lazily, on the first trigger of the menu item.
    EXPECT_EQ(form.Charts().Window(), nullptr) << "nothing is made before it is used";
    form.mTrends->trigger();
    TrendWindow* window = form.Charts().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(form.isEnabled()) << "the main window goes on working beside it";
    // Again: the same window, brought to the front.
    window->close();
    form.mTrends->trigger();
    EXPECT_EQ(form.Charts().Window(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TrendWindowInMainWindow, FedByTheViewsTheWindowAppliesOnceMade) {
    TMainForm& form = Show();
    DecodedView view;
    view.Read(inputs::Readings().supplyVolts, 27.9, QStringLiteral("790 (27.9 В)"));
    // No store exists before the window is made, so this view is lost. The store created at the
    // first trigger has no supply series.
    form.Display().Show(view);  // before the window was made: not kept
    form.mTrends->trigger();
    TrendStore* store = form.Charts().Store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Find(QStringLiteral("inputs.supply.v")), nullptr);
    // From the window's creation on, every view the display shows also reaches the store.
    form.Display().Show(view);
    const TrendSeries* supply = store->Find(QStringLiteral("inputs.supply.v"));
    ASSERT_NE(supply, nullptr);
    EXPECT_EQ(supply->Last().value, 27.9);
    // Closed, it keeps collecting: reopened, the history is there.
    form.Charts().Window()->close();
    form.Display().Show(view);
    EXPECT_EQ(supply->Size(), 2u);
}

TEST_F(TrendWindowInMainWindow, ReopensAtStartWithItsSeriesPlaceAndWindowOfTime) {
    // [COMMON] is written first so the test can later prove the trend window's values never land
    // in it.
    WriteProgramSettings("[COMMON]\r\nMainForm=100,200,800,550,1,0,1,0,1\r\n");
    TMainForm& form = Show();
    form.mTrends->trigger();
    TrendWindow* window = form.Charts().Window();
    // The order of ticks is kept. "lls.2.temp" is ticked and saved even though no such reading was
    // ever applied.
    window->Tick(QStringLiteral("lls.2.temp"));
    window->Tick(QStringLiteral("inputs.supply.v"));
    window->SetMinutes(15);
    window->resize(700, 450);
    window->move(150, 120);
    QCoreApplication::processEvents();
    // The saved place is the top-left of the frame, decorations included, read after pending moves
    // and resizes have run.
    const QPoint place = window->frameGeometry().topLeft();

    TMainForm& again = Restart();
    EXPECT_EQ(Value("Open"), QStringLiteral("1"));
    EXPECT_EQ(Value("Series"), QStringLiteral("lls.2.temp,inputs.supply.v"));
    EXPECT_EQ(Value("Minutes"), QStringLiteral("15"));
    // The Window value is top, left, width, height: y comes before x. For example, a frame at
    // x=150, y=120 gives "120,150,700,450".
    EXPECT_EQ(Value("Window"), QStringLiteral("%1,%2,700,450").arg(place.y()).arg(place.x()));
    // [COMMON] is the main window's alone, as it always was.
    EXPECT_EQ(ReadIniValue(SettingsFile(), "COMMON", "MainForm"), QStringLiteral("%1,%2,800,550,1,0,1,0,1")
                                                                      .arg(form_->frameGeometry().top())
                                                                      .arg(form_->frameGeometry().left()));
    // Open=1 was saved, so the new form makes and shows the window at start with its ticks, span
    // and size.
    TrendWindow* reopened = again.Charts().Window();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->isVisible());
    EXPECT_EQ(reopened->Ticked(),
              (QStringList{QStringLiteral("lls.2.temp"), QStringLiteral("inputs.supply.v")}));
    EXPECT_EQ(reopened->Minutes(), 15);
    EXPECT_EQ(reopened->size(), QSize(700, 450));

    // Closed before the program closes: it stays closed next time, and keeps its series for when it opens.
    reopened->close();
    TMainForm& third = Restart();
    EXPECT_EQ(Value("Open"), QStringLiteral("0"));
    EXPECT_EQ(third.Charts().Window(), nullptr);
    third.mTrends->trigger();
    EXPECT_EQ(third.Charts().Window()->Ticked().size(), 2);
}

TEST_F(TrendWindowInMainWindow, NeverUsedItWritesNoSectionAndKeepsOneItDidNotOpen) {
    Show();
    Restart();
    // A form whose trend window was never made writes no [TRENDS] section at all.
    EXPECT_FALSE(ReadFile(SettingsFile()).contains("TRENDS"));
    // A section from earlier, with the window closed then: kept as it was.
    WriteProgramSettings(
        "[COMMON]\nMainForm=100,200,800,550\n[TRENDS]\nWindow=50,60,700,400\nOpen=0\n"
        "Series=gps.satellites\nMinutes=60\n");
    // Two restarts in which the window is never opened must leave an earlier section untouched,
    // value by value.
    Restart();
    Restart();
    EXPECT_EQ(Value("Series"), QStringLiteral("gps.satellites"));
    EXPECT_EQ(Value("Window"), QStringLiteral("50,60,700,400"));
    EXPECT_EQ(Value("Minutes"), QStringLiteral("60"));
    EXPECT_EQ(Value("Open"), QStringLiteral("0"));
}

TEST_F(TrendWindowInMainWindow, TrendsOptionOpensItWithTheSavedSeriesOrTheDefaultOnes) {
    // With the start option and no saved series, the window opens with three default series in
    // this order.
    Create().OpenTrendsAtStart();
    TMainForm& form = Show();
    ASSERT_NE(form.Charts().Window(), nullptr);
    EXPECT_TRUE(form.Charts().Window()->isVisible());
    EXPECT_EQ(form.Charts().Window()->Ticked(),
              (QStringList{QStringLiteral("inputs.supply.v"), QStringLiteral("lls.1.level"),
                           QStringLiteral("can.engine_speed")}));
    // The ticks saved at close replace the defaults at the next start, even with the start option
    // given again.
    form.Charts().Window()->SetTicked({QStringLiteral("gps.satellites")});
    form_->close();
    form_.reset();
    Create().OpenTrendsAtStart();
    EXPECT_EQ(Show().Charts().Window()->Ticked(), QStringList{QStringLiteral("gps.satellites")});
}

TEST_F(TrendWindowInMainWindow, ClosingTheMainWindowClosesIt) {
    TMainForm& form = Show();
    form.mTrends->trigger();
    // QPointer turns null if the window is deleted, so the check below stays valid whether closing
    // the form hides the window or deletes it.
    QPointer<TrendWindow> window = form.Charts().Window();
    ASSERT_TRUE(window->isVisible());
    form.close();
    EXPECT_FALSE(window->isVisible()) << "else the program would go on without its main window";
}

}  // namespace
