/*
 * Drives ShowCountersReply through the inputs tab fixture. Each "COUNTERS_STATE:" reply carries a
 * count and a frequency in hundredths of a hertz for each of eight counters. The counts are added
 * into a caller-held array of totals, and the labels show those totals and the frequencies in the
 * locale's number format. Further tests check that a fifteen-number reply only lights the poll
 * indicators. They also check that a double-click on a counter's panel, title or value labels
 * blanks that counter's labels until the next reply, while its total keeps counting.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <array>

#include "inputs_tab_fixture.h"
#include "support/double_click_spots.h"
#include "support/locale_guard.h"

namespace {

class CountersDisplay : public InputsTabFixture {
  protected:
    // A reply with counter n's count and frequency; the other counters count 0 at 0 Hz.
    static std::string Reply(int n, int count, int centiHertz) {
        // For example, Reply(2, 5, 250) gives "COUNTERS_STATE:0,0,5,250,0,0,0,0,0,0,0,0,0,0,0,0".
        std::string text = "COUNTERS_STATE:";
        for (int i = 1; i <= 8; ++i) {
            text += i == n ? std::to_string(count) + "," + std::to_string(centiHertz) : std::string("0,0");
            text += i < 8 ? "," : "";
        }
        return text;  // no closing ";"
    }

    // These are the running totals that ShowCountersReply adds each reply's counts to; tests read
    // them back to tell what was summed apart from what is shown.
    std::array<std::int32_t, 8> totals{};
};

// Counts are increments, negative ones included: 3 + 4 = 7, then 7 - 10 = -3.
TEST_F(CountersDisplay, CountsAddUpAcrossReplies) {
    ShowCountersReply(Reply(1, 3, 0), totals);
    EXPECT_EQ(Text("lblInCnt1"), QStringLiteral("3"));
    ShowCountersReply(Reply(1, 4, 0), totals);
    EXPECT_EQ(Text("lblInCnt1"), QStringLiteral("7"));
    EXPECT_EQ(totals[0], 7);
    ShowCountersReply(Reply(1, -10, 0), totals);
    EXPECT_EQ(Text("lblInCnt1"), QStringLiteral("-3"));
    EXPECT_EQ(Text("lblInCnt2"), QStringLiteral("0"));
}

TEST_F(CountersDisplay, EveryCounterHasItsOwnPair) {
    // This pins the decimal point to ".", so 100 hundredths of a hertz read "(1.00 Hz)" on any
    // machine.
    LocaleGuard english(QLocale::English, QLocale::UnitedStates);
    ShowCountersReply("COUNTERS_STATE:1,100,2,200,3,300,4,400,5,500,6,600,7,700,8,800;", totals);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Text(NumberedName("lblInCnt", n)), QString::number(n));
        EXPECT_EQ(Text(NumberedName("lblInFreq", n)), QStringLiteral("(%1.00 Hz)").arg(n));
    }
}

TEST_F(CountersDisplay, FrequencyUsesTheSystemSeparator) {
    // Under the Russian locale the separator is a comma: 1234 hundredths become "(12,34 Hz)", and
    // a zero frequency becomes "(0,00 Hz)".
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    ShowCountersReply(Reply(3, 0, 1234), totals);
    EXPECT_EQ(Text("lblInFreq3"), QStringLiteral("(12,34 Hz)"));
    EXPECT_EQ(Text("lblInFreq1"), QStringLiteral("(0,00 Hz)"));
}

TEST_F(CountersDisplay, FifteenNumbersChangeNothingButLightTheIndicators) {
    // The two replies get different clock readings so that the stamps show which reply lit the
    // indicators.
    clock.Set(70000);
    ShowCountersReply(Reply(2, 5, 250), totals);
    const QString frequency = Text("lblInFreq2");
    clock.Set(80000);
    // This reply has fifteen numbers instead of sixteen, followed by blanks after the semicolon.
    // The first reply's values stay, including counter 1's "0" although this text starts with 1.
    // Still, all eight counter indicators light with this reply's time, and the shdInPoll input
    // indicators stay dark.
    ShowCountersReply("COUNTERS_STATE:1,1,9,9,1,1,1,1,1,1,1,1,1,1,1;      ", totals);
    EXPECT_EQ(Text("lblInCnt2"), QStringLiteral("5"));
    EXPECT_EQ(Text("lblInFreq2"), frequency);
    EXPECT_EQ(Text("lblInCnt1"), QStringLiteral("0"));
    EXPECT_EQ(totals[1], 5);
    for (int n = 1; n <= 8; ++n) {
        ASSERT_NE(Indicator("shCntPoll", n), nullptr);
        EXPECT_TRUE(Indicator("shCntPoll", n)->lit());
        EXPECT_EQ(Indicator("shCntPoll", n)->stamp(), 80000u);
    }
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(Indicator("shdInPoll", n)->lit());
}

TEST_F(CountersDisplay, DoubleClickOnFrequencyFiveBlanksCounterFiveUntilTheNextReply) {
    ShowCountersReply(Reply(5, 10, 150), totals);
    QTest::mouseDClick(Find("lblInFreq5"), Qt::LeftButton);
    EXPECT_EQ(Text("lblInCnt5"), QStringLiteral("-"));
    EXPECT_EQ(Text("lblInFreq5"), QStringLiteral("(- Hz)"));
    // The blank only hides the labels: the total stays 10, and the next reply's count of 2 makes
    // it 12.
    EXPECT_EQ(totals[4], 10);
    EXPECT_EQ(Text("lblInCnt4"), QStringLiteral("0")) << "only counter 5 is blanked";

    ShowCountersReply(Reply(5, 2, 0), totals);
    EXPECT_EQ(Text("lblInCnt5"), QStringLiteral("12"));
}

// One counter's number, with the object names of its inner panel and its title label.
struct DblClickCase {
    int counter;
    const char* inner;
    const char* title;
};

void PrintTo(const DblClickCase& c, std::ostream* os) {
    *os << "counter " << c.counter;
}

class CounterDblClick : public InputsTabFixture, public ::testing::WithParamInterface<DblClickCase> {};

// Each counter's inner panel, title and both value labels blank that counter, and only that one.
TEST_P(CounterDblClick, BoundToPanelTitleAndValues) {
    const DblClickCase& c = GetParam();
    QWidget* inner = tab.findChild<QWidget*>(QString::fromLatin1(c.inner));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(ContainerKindOf(inner), ContainerKind::Panel);
    const QString total = NumberedName("lblInCnt", c.counter);
    const QString frequency = NumberedName("lblInFreq", c.counter);
    const std::array<QWidget*, 4> targets = {inner, Find(QString::fromLatin1(c.title)), Find(total),
                                             Find(frequency)};
    // Each target gets fresh zero totals and a reply with a count of 1 for every counter. All
    // labels therefore read "1" before the double-click, and a blank left by an earlier target
    // can't pass for this one's.
    for (QWidget* target : targets) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(inner == target || inner->isAncestorOf(target));
        std::array<std::int32_t, 8> totals{};
        ShowCountersReply("COUNTERS_STATE:1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0", totals);
        // The panel itself is clicked at the point FreeSpot gives; the other targets are clicked
        // at (2, 2), just inside their own corner.
        QTest::mouseDClick(target, Qt::LeftButton, {}, target == inner ? FreeSpot(inner) : QPoint(2, 2));
        for (int n = 1; n <= 8; ++n) {
            const bool blanked = n == c.counter;
            EXPECT_EQ(Text(NumberedName("lblInCnt", n)), blanked ? QStringLiteral("-") : QStringLiteral("1"))
                << target->objectName().toStdString() << " counter " << n;
            if (blanked) {
                EXPECT_EQ(Text(NumberedName("lblInFreq", n)), QStringLiteral("(- Hz)"));
            }
        }
    }
}

// The indicator in the panel's corner has no double-click of its own: one there blanks nothing.
TEST_P(CounterDblClick, IndicatorBlanksNothing) {
    const DblClickCase& c = GetParam();
    std::array<std::int32_t, 8> totals{};
    ShowCountersReply("COUNTERS_STATE:1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0", totals);
    PollIndicator* indicator = Indicator("shCntPoll", c.counter);
    ASSERT_NE(indicator, nullptr);
    // The indicator is double-clicked in its middle, and the counter still shows the reply's "1".
    DoubleClickMiddle(indicator);
    EXPECT_EQ(Text(NumberedName("lblInCnt", c.counter)), QStringLiteral("1"));
}

// Counters 1 to 4 and 6 to 8 follow Panel16 + 2 × (n - 1), with titles at Label27 + 3 × (n - 1).
// Counter 5 breaks the run with Panel2 and Label1, which the last test also pins down.
INSTANTIATE_TEST_SUITE_P(
    Designer, CounterDblClick,
    ::testing::Values(DblClickCase{1, "Panel16", "Label27"}, DblClickCase{2, "Panel18", "Label30"},
                      DblClickCase{3, "Panel20", "Label33"}, DblClickCase{4, "Panel22", "Label36"},
                      DblClickCase{5, "Panel2", "Label1"}, DblClickCase{6, "Panel26", "Label42"},
                      DblClickCase{7, "Panel28", "Label45"}, DblClickCase{8, "Panel30", "Label48"}));

TEST_F(CountersDisplay, CounterFiveSitsInPanelTwoInsidePanelOne) {
    QWidget* outer = tab.findChild<QWidget*>(QStringLiteral("Panel1"));
    QWidget* inner = tab.findChild<QWidget*>(QStringLiteral("Panel2"));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    // Counter 5's inner panel is a direct child of Panel1, and its count label a direct child of
    // that inner panel.
    EXPECT_EQ(inner->parentWidget(), outer);
    EXPECT_EQ(ContainerKindOf(outer), ContainerKind::Panel);
    EXPECT_EQ(Find("lblInCnt5")->parentWidget(), inner);
}

}  // namespace
