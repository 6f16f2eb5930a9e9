// The window and the poll thread when little happens: a ticked box reaches the tracker without waiting for
// the next poll step, and the indicators' fade timer runs only while one of them is lit.
#include <QTimer>

#include "poll_form_fixture.h"

namespace {

class PollWake : public PollFormFixture {
  protected:
    // Index of the n-th (1-based) occurrence of command, or -1.
    int NthIndex(const std::string& command, int n) const {
        const auto commands = Commands();
        int index = -1;
        for (int i = 0; i < n; ++i) {
            index = IndexOf(commands, command, index + 1);
            if (index < 0) return -1;
        }
        return index;
    }

    std::vector<PollIndicator*> Indicators() const {
        std::vector<PollIndicator*> indicators;
        for (PollIndicator* shape : form->findChildren<PollIndicator*>()) {
            if (!shape->objectName().isEmpty() && shape->designTag() != 120) indicators.push_back(shape);
        }
        return indicators;
    }

    bool AnyLit() const {
        const auto indicators = Indicators();
        return std::any_of(indicators.begin(), indicators.end(), [](PollIndicator* i) { return i->lit(); });
    }
};

// Polling GPS only leaves the thread a second between requests; the box ticked right after one request
// reaches the tracker before the next.
TEST_F(PollWake, TickedCanStartsTheSearchBeforeTheNextGpsRequest) {
    WaitConnected();
    Select(false, false, false, false, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("GPS_CONTROL", 2));
    form->cbPollCAN->setChecked(true);
    ASSERT_TRUE(WaitForCommand("START_CAN_SEARCH", 1, 3000));
    const int third = NthIndex("GPS_CONTROL", 3);
    const int start = IndexOf(Commands(), "START_CAN_SEARCH");
    EXPECT_GT(start, NthIndex("GPS_CONTROL", 2));
    EXPECT_TRUE(third < 0 || start < third) << "the search started before the next GPS request";
    EXPECT_TRUE(StopPolling());
}

TEST_F(PollWake, TickedOutputIsSentBeforeTheNextGpsRequest) {
    WaitConnected();
    Select(false, false, false, false, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("GPS_CONTROL", 2));
    Output(2)->setChecked(true);
    ASSERT_TRUE(WaitForCommand("SET_OUT:0,1;", 1, 3000));
    const int third = NthIndex("GPS_CONTROL", 3);
    const int sent = IndexOf(Commands(), "SET_OUT:0,1;");
    EXPECT_TRUE(third < 0 || sent < third) << "the output went out before the next GPS request";
    EXPECT_TRUE(StopPolling());
}

// Lit implies the fade timer runs, at every look while the inputs are polled; once polling stops and the last
// indicator has faded, the timer stops too.
TEST_F(PollWake, FadeTimerRunsOnlyWhileAnIndicatorIsLit) {
    WaitConnected();
    ASSERT_FALSE(AnyLit());
    EXPECT_FALSE(form->ClearShapeTimer->isActive()) << "nothing lit, nothing to fade";

    Select(true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor([this] { return AnyLit(); }, 5000));
    int litLooks = 0;
    for (int look = 0; look < 100; ++look) {
        if (AnyLit()) {
            ++litLooks;
            EXPECT_TRUE(form->ClearShapeTimer->isActive()) << "look " << look;
        }
        QTest::qWait(5);
    }
    EXPECT_GT(litLooks, 0);

    ASSERT_TRUE(StopPolling());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->ClearShapeTimer->isActive(); }, 2000));
    EXPECT_FALSE(AnyLit()) << "the timer stopped only once every indicator had faded";
}

}  // namespace
