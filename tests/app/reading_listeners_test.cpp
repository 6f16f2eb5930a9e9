// The window's display hands each view it applied to its listeners with a time; a listener that throws or
// changes the list while it runs breaks neither the display nor the other listeners.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <functional>
#include <stdexcept>
#include <vector>

#include "base/reading_listener.h"
#include "support/test_clocks.h"
#include "ui/containers.h"
#include "ui/view_applier.h"

namespace {

const ReadingDecl kVolts{.key = QStringLiteral("inputs.supply.v"),
                         .tab = QStringLiteral("Inputs"),
                         .name = QStringLiteral("Напряжение питания"),
                         .unit = QStringLiteral("В"),
                         .control = QStringLiteral("lblValue")};

// Runs what it is told when handed a view, and notes what it saw.
class ScriptedListener : public ReadingListener {
  public:
    void Applied(const DecodedView& view, ReadingTime time) override {
        seen.push_back(time);
        labelThen = label ? label->text() : QString();
        readings = view.readings.size();
        if (onApplied) onApplied();
    }
    std::vector<ReadingTime> seen;
    QString labelThen;
    std::size_t readings = 0;
    QLabel* label = nullptr;
    std::function<void()> onApplied;
};

class WindowDisplayListeners : public ::testing::Test {
  protected:
    void SetUp() override {
        sheet = new TabSheet;
        pages.addTab(sheet, "Входы/выходы");
        label = new QLabel(sheet);
        label->setObjectName("lblValue");
        first.label = label;
        second.label = label;
    }

    DecodedView View(const QString& text) {
        DecodedView view;
        view.Text("lblValue", text);
        view.Read(kVolts, 12.5, text);
        return view;
    }

    PageControl pages;
    TabSheet* sheet = nullptr;
    QLabel* label = nullptr;
    ManualClock clock{5000};
    WindowDisplay display{&pages, clock};
    ScriptedListener first;
    ScriptedListener second;
};

TEST_F(WindowDisplayListeners, GetEachViewAfterItWasAppliedWithTheWallClocksTime) {
    display.Listeners().Add(&first);
    display.Listeners().Add(&first);  // once is enough
    const ReadingTime before = QDateTime::currentMSecsSinceEpoch();
    display.Show(View("12.5"));
    const ReadingTime after = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(first.seen.size(), 1u);
    EXPECT_EQ(first.labelThen, "12.5");
    EXPECT_EQ(first.readings, 1u);
    EXPECT_GE(first.seen[0], before);
    EXPECT_LE(first.seen[0], after);

    display.Listeners().Remove(&first);
    display.Show(View("13.0"));
    EXPECT_EQ(label->text(), "13.0");
    EXPECT_EQ(first.seen.size(), 1u);
}

TEST_F(WindowDisplayListeners, TakeTheirTimeFromTheSourceSet) {
    display.Listeners().Add(&first);
    ReadingTime recorded = 1700000000000;
    display.SetTimeSource([&recorded] { return recorded; });
    display.Show(View("1"));
    recorded += 250;
    display.Show(View("2"));
    ASSERT_EQ(first.seen, (std::vector<ReadingTime>{1700000000000, 1700000000250}));
    // No source: the wall clock again.
    display.SetTimeSource({});
    display.Show(View("3"));
    EXPECT_GT(first.seen.back(), 1700000000250);
}

TEST_F(WindowDisplayListeners, OneThatThrowsStopsNeitherTheDisplayNorTheOthers) {
    first.onApplied = [] { throw std::runtime_error("disk full"); };
    display.Listeners().Add(&first);
    display.Listeners().Add(&second);
    EXPECT_NO_THROW(display.Show(View("12.5")));
    EXPECT_EQ(label->text(), "12.5");
    EXPECT_EQ(second.seen.size(), 1u);
    EXPECT_EQ(second.labelThen, "12.5");
    // It hears of the next view as any other listener.
    first.onApplied = {};
    display.Show(View("13.0"));
    EXPECT_EQ(first.seen.size(), 2u);
    EXPECT_EQ(second.seen.size(), 2u);
}

TEST_F(WindowDisplayListeners, MayChangeTheListWhileTheyRun) {
    ScriptedListener third;
    // The first removes itself and the second; it adds a third, which first hears of the next view.
    first.onApplied = [&] {
        display.Listeners().Remove(&first);
        display.Listeners().Remove(&second);
        display.Listeners().Add(&third);
    };
    display.Listeners().Add(&first);
    display.Listeners().Add(&second);
    display.Show(View("1"));
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_TRUE(second.seen.empty());
    EXPECT_TRUE(third.seen.empty());
    display.Show(View("2"));
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_EQ(third.seen.size(), 1u);
    display.Listeners().Remove(&third);
}

}  // namespace
