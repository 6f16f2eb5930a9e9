/*
 * Checks how the main window clears its readings. SetUp builds the window with Create() but does
 * not show it, finds controls on the inputs, LLS, 1-Wire, CAN and GPS tabs by object name, and
 * puts stale values in them. Each test then calls Show() or ResetDisplay() and checks which
 * controls got placeholders and which kept their values. The last two tests light an indicator by
 * the fixture's clock_ and wait for the fade timer to turn it white, once with that clock past
 * 2^31.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "support/main_form_fixture.h"
#include "ui/poll_indicator.h"

namespace {

// Makes a named child widget; under Qt's parent rules the parent owns it, so nothing here deletes
// it.
template <typename T>
T* Add(QWidget* parent, const QString& name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

// Gives the new label the same stale text "old" that Stale writes, so a reset that reached it
// would show.
QLabel* AddLabel(QWidget* parent, const QString& name) {
    auto* label = Add<QLabel>(parent, name);
    label->setText("old");
    return label;
}

// A control the window's own tabs hold, given a stale value.
template <typename T>
T* Stale(TMainForm& form, const QString& name) {
    // qobject_cast yields nullptr both when no control has the name and when the control is of
    // another type; SetUp asserts on the result instead of failing here.
    auto* control = qobject_cast<T*>(form.FindControl(name));
    // Only labels get a stale text here; bars, edits, check boxes and trees get theirs in SetUp.
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText("old");
    return control;
}

// The window with a few controls of each group in place, holding stale values.
class DisplayReset : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // The window is built but not yet shown, so every stale value below is in place before the
        // reset that Show() brings.
        TMainForm& form = Create();
        // The inputs tab is built with the window.
        in2 = Stale<QLabel>(form, "lblIn2");
        ain1 = Stale<QLabel>(form, "lblAinVal1");
        power = Stale<QLabel>(form, "lblReservPowerCalc");
        bar3 = Stale<QProgressBar>(form, "prbAin3");
        cnt8 = Stale<QLabel>(form, "lblInCnt8");
        freq3 = Stale<QLabel>(form, "lblInFreq3");
        indicator = Stale<PollIndicator>(form, "shCntPoll3");
        ASSERT_TRUE(in2 && ain1 && power && bar3 && cnt8 && freq3 && indicator);
        // 40 differs from the 0 a reset leaves, so the first test can tell that the bar was
        // cleared.
        bar3->setValue(40);
        // a same-named label outside its group is not the group's
        stray = AddLabel(form.Inputs, "lblInFreq5");

        // The LLS and 1-Wire tabs are built with the window too.
        llsTemp = Stale<QLabel>(form, "lblLLSTemp2");
        llsLevel = Stale<QLabel>(form, "lblLLSLevel2");
        llsBar = Stale<QProgressBar>(form, "prbLLS2");
        llsAddress = Stale<QLineEdit>(form, "edLLSAddr3");
        owTemp = Stale<QLabel>(form, "lblOWTemp1");
        owNum = Stale<QLabel>(form, "lblOWTempNum1");
        owAddr = Stale<QLineEdit>(form, "edOWTempAddr1");
        owIndicator = Stale<PollIndicator>(form, "shOWPoll4");
        keys = Stale<QPlainTextEdit>(form, "mIbutton");
        ASSERT_TRUE(llsTemp && llsLevel && llsBar && llsAddress && owTemp && owNum && owAddr && owIndicator &&
                    keys);
        llsBar->setValue(70);
        // The LLS address is expected to keep "42" through a reset, while the 1-Wire address
        // "28FF" is expected to be emptied.
        llsAddress->setText("42");
        owAddr->setText("28FF");
        keys->appendPlainText("Считан iButton: 01851F09F08CF446");

        // The CAN tab is built with the window.
        cruise = Stale<QCheckBox>(form, "cbCANCruise");
        brake = Stale<QCheckBox>(form, "cbCANStopBreak");
        speedId = Stale<QLineEdit>(form, "edCANidSpeed");
        coolant = Stale<QLabel>(form, "lblCANCoolTemp");
        dayTrip = Stale<QLabel>(form, "lblCANDayTrip");
        unknown = Stale<QTreeWidget>(form, "lvCANUnkPrm");
        tires = Stale<QTreeWidget>(form, "lvCANTireWeight");
        ASSERT_TRUE(cruise && brake && speedId && coolant && dayTrip && unknown && tires);
        // Both boxes start in a definite state, so the partial state expected after a reset is a
        // visible change.
        cruise->setCheckState(Qt::Checked);
        brake->setCheckState(Qt::Unchecked);
        // Counts every clicked and stateChanged emission of the cruise box, so a test can tell
        // whether the reset went through the box's signal handling.
        QObject::connect(cruise, &QCheckBox::clicked, [this] { ++handlerRuns; });
        QObject::connect(cruise, &QCheckBox::stateChanged, [this] { ++handlerRuns; });
        speedId->setText("FEF1");
        // One item in the unknown-parameter list, which a reset is expected to empty.
        new QTreeWidgetItem(unknown, {"x"});

        // The GPS tab is built with the window.
        gpsDate = qobject_cast<QLineEdit*>(form.FindControl("Edit_Date"));
        // Image2 is only checked for visibility, so it stays a plain QWidget.
        image2 = form.FindControl("Image2");
        ASSERT_TRUE(gpsDate && image2);
    }

    // Raw pointers into the window's widget tree; they stay valid only while form_ holds the
    // window.
    QLabel *in2, *ain1, *power, *cnt8, *freq3, *stray, *llsTemp, *llsLevel, *owTemp, *owNum, *coolant,
        *dayTrip;
    QProgressBar *bar3, *llsBar;
    QLineEdit *owAddr, *speedId, *gpsDate, *llsAddress;
    QWidget* image2;
    QPlainTextEdit* keys;
    PollIndicator* owIndicator;
    QCheckBox *cruise, *brake;
    QTreeWidget *unknown, *tires;
    PollIndicator* indicator;
    int handlerRuns = 0;
};

TEST_F(DisplayReset, ShowingTheWindowPutsPlaceholdersEverywhere) {
    Show();
    EXPECT_EQ(in2->text(), "-");
    EXPECT_EQ(ain1->text(), "-");
    EXPECT_EQ(power->text(), "-");
    EXPECT_EQ(bar3->value(), 0);
    EXPECT_EQ(cnt8->text(), "-");
    EXPECT_EQ(freq3->text(), "(- Hz)");
    // stray lies straight on the Inputs tab, not in a group, and must keep its "old".
    EXPECT_EQ(stray->text(), "old");
    EXPECT_EQ(llsTemp->text(), "-- °");
    EXPECT_EQ(llsLevel->text(), "-");
    EXPECT_EQ(llsBar->value(), 0);
    EXPECT_EQ(owTemp->text(), "Темп.: -- °");
    EXPECT_EQ(owNum->text(), "Д??");
    EXPECT_EQ(owAddr->text(), "");
    EXPECT_EQ(speedId->text(), "");
    EXPECT_EQ(coolant->text(), "-- °");
    EXPECT_EQ(dayTrip->text(), "-");
    EXPECT_EQ(unknown->topLevelItemCount(), 0);
    // The CAN boxes go to the third, partial state rather than to unchecked.
    EXPECT_EQ(cruise->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(brake->checkState(), Qt::PartiallyChecked);
}

TEST_F(DisplayReset, LeavesGpsAndIndicatorsAloneAndCanBoxHandlersStillWork) {
    Show();
    gpsDate->setText("16.12.26");
    LightIndicator(indicator, clock_.Now());
    LightIndicator(owIndicator, clock_.Now());
    cruise->setCheckState(Qt::Checked);
    // Zeroed after the setCheckState above, so only emissions caused by ResetDisplay are counted.
    handlerRuns = 0;
    form_->ResetDisplay();
    EXPECT_EQ(gpsDate->text(), "16.12.26");
    EXPECT_TRUE(indicator->lit());
    EXPECT_TRUE(owIndicator->lit());
    EXPECT_EQ(llsAddress->text(), "42");
    EXPECT_EQ(keys->toPlainText(), "Считан iButton: 01851F09F08CF446");
    EXPECT_EQ(cruise->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(handlerRuns, 0);  // the reset did not run the boxes' handling
    // A real click runs the handlers, and the box still ends partially checked, which the message
    // below credits to the box's own handler.
    cruise->click();
    EXPECT_GT(handlerRuns, 0);
    EXPECT_EQ(cruise->checkState(), Qt::PartiallyChecked) << "the box's own handler put it back";
}

TEST_F(DisplayReset, ShowSetsUpTheAxleListAndHidesAntennaPictures) {
    // Shown first, so that Show() hiding it can be seen.
    image2->show();
    ASSERT_FALSE(image2->isHidden());
    Show();
    // One label column 70 wide, then sixteen numbered columns 40 wide, 17 in all.
    ASSERT_EQ(tires->columnCount(), 17);
    EXPECT_EQ(tires->headerItem()->text(0), "Ось/колесо");
    EXPECT_EQ(tires->header()->sectionSize(0), 70);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(tires->headerItem()->text(i), QString::number(i));
        EXPECT_EQ(tires->header()->sectionSize(i), 40);
    }
    EXPECT_TRUE(image2->isHidden());
}

TEST_F(DisplayReset, FadeTimerTurnsALitIndicatorWhiteAfterAHundredMilliseconds) {
    Show();
    const std::uint32_t litAt = clock_.Now();
    LightIndicator(indicator, litAt);
    ASSERT_TRUE(WaitUntil([&] { return !indicator->lit(); }, 5000));
    // Both readings come from clock_, so at least 100 ms of the test clock passed before the
    // indicator went dark.
    EXPECT_GE(Elapsed(litAt, clock_.Now()), 100u);
    EXPECT_EQ(indicator->brushColor(), QColor(Qt::white));
    // A faded indicator also has its stamp cleared to 0.
    EXPECT_EQ(indicator->stamp(), 0u);
}

TEST_F(DisplayReset, FadeTimerWorksWithTheCounterPastTwoToTheThirtyFirst) {
    // Chosen so that the system reading plus the offset lands 5 past 0x80000000: for a system
    // reading of 1000 the offset is 0x80000000 - 1000 + 5, and 1000 plus that is 0x80000005, a
    // stamp with its top bit set.
    clock_.SetOffset(0x80000000u - SystemClock().Now() + 5);
    Show();
    LightIndicator(indicator, clock_.Now());
    EXPECT_TRUE(WaitUntil([&] { return !indicator->lit(); }, 5000));
}

}  // namespace
