// The trend window beside the real main window polling the simulated tracker: polling stopped for a while,
// a group not answering, or a sensor cleared by a double-click breaks its series' line instead of drawing
// across the gap.
#include <gtest/gtest.h>

#include <QTest>

#include "core/sim_api.h"
#include "groups/inputs/inputs_reply.h"
#include "groups/lls/lls_names.h"
#include "poll/poll_form_fixture.h"
#include "trends/chart_geometry.h"
#include "trends/trend_store.h"
#include "trends/trends.h"

namespace {

class TrendLive : public PollFormFixture {
  protected:
    // The series of key once it has at least n values, or nullptr.
    const TrendSeries* WaitValues(const QString& key, std::size_t n, int timeoutMs = 15000) {
        const TrendStore* store = form->Charts().Store();
        if (!store) return nullptr;
        const bool enough = QTest::qWaitFor(
            [&] {
                const TrendSeries* series = store->Find(key);
                return series && Values(*series) >= n;
            },
            timeoutMs);
        return enough ? store->Find(key) : nullptr;
    }

    static std::size_t Values(const TrendSeries& series) {
        std::size_t n = 0;
        series.ForEach(0, series.Size(), [&n](const TrendSample& sample) { n += sample.Gap() ? 0 : 1; });
        return n;
    }

    // The lines the chart draws of the whole series, 1,000 pixels wide.
    static std::size_t Lines(const TrendSeries& series) {
        const TimeMap time{series.At(0).time, series.Last().time, 0, 1000};
        return DecimateSeries(series, time, 1.0).lines.size();
    }

    // The index of the latest value (not a gap mark).
    static std::size_t LastValue(const TrendSeries& series) {
        std::size_t i = series.Size() - 1;
        while (i > 0 && series.At(i).Gap()) --i;
        return i;
    }

    // The time of the first value after time, or 0.
    static ReadingTime FirstValueAfter(const TrendSeries& series, ReadingTime time) {
        ReadingTime first = 0;
        series.ForEach(0, series.Size(), [&](const TrendSample& sample) {
            if (!sample.Gap() && sample.time > time && first == 0) first = sample.time;
        });
        return first;
    }

    // Whether a gap mark follows the sample of index after (it may share its millisecond) and comes at or
    // before time before. The runs here are too short for the ring to drop samples: indexes stay.
    static bool GapBetween(const TrendSeries& series, std::size_t after, ReadingTime before) {
        bool gap = false;
        series.ForEach(after + 1, series.Size(), [&](const TrendSample& sample) {
            gap = gap || (sample.Gap() && sample.time <= before);
        });
        return gap;
    }
    // The values after the last one before a break (index lastIndex) come 1.5 s or more later, with a gap
    // mark between, so that the series is drawn in two lines; what: the break, for the message.
    static void ExpectBrokenAfter(const TrendSeries& series, std::size_t lastIndex, const char* what) {
        const ReadingTime lastBefore = series.At(lastIndex).time;
        const ReadingTime firstAfter = FirstValueAfter(series, lastBefore);
        ASSERT_NE(firstAfter, 0);
        EXPECT_GE(firstAfter - lastBefore, 1500);
        EXPECT_TRUE(GapBetween(series, lastIndex, firstAfter));
        EXPECT_GE(Lines(series), 2u) << "no line across the " << what;
    }
};

TEST_F(TrendLive, PollingStoppedForAWhileBreaksTheLine) {
    WaitConnected();
    form->mTrends->trigger();
    Select(true);
    StartPolling();
    const QString key = QStringLiteral("inputs.supply.v");
    const TrendSeries* supply = WaitValues(key, 4);
    ASSERT_NE(supply, nullptr);
    ASSERT_TRUE(StopPolling());
    const std::size_t lastIndex = LastValue(*supply);
    const std::size_t before = Values(*supply);
    QTest::qWait(1500);  // several times the inputs' spacing
    StartPolling();
    ASSERT_NE(WaitValues(key, before + 4), nullptr);
    ASSERT_TRUE(StopPolling());

    ExpectBrokenAfter(*supply, lastIndex, "pause");
}

TEST_F(TrendLive, GroupNotAnsweringForAWhileBreaksTheLine) {
    WaitConnected();
    form->mTrends->trigger();
    Select(true);
    StartPolling();
    const QString key = QStringLiteral("inputs.supply.v");
    const TrendSeries* supply = WaitValues(key, 4);
    ASSERT_NE(supply, nullptr);
    sim::SetReplyOverride(tracker, kInputsCommand, {""});  // no answer, while polling goes on
    QTest::qWait(200);                                     // a reply on its way still comes
    const std::size_t lastIndex = LastValue(*supply);
    const std::size_t before = Values(*supply);
    QTest::qWait(1500);
    EXPECT_EQ(Values(*supply), before) << "nothing came while the tracker was silent";
    sim::SetReplyOverride(tracker, kInputsCommand, {});
    ASSERT_NE(WaitValues(key, before + 4), nullptr);
    ASSERT_TRUE(StopPolling());

    ExpectBrokenAfter(*supply, lastIndex, "silence");
}

TEST_F(TrendLive, SensorClearedByADoubleClickBreaksItsLine) {
    WaitConnected();
    form->mTrends->trigger();
    Select(false, true);
    StartPolling();
    const QString key = QStringLiteral("lls.1.level");
    const TrendSeries* level = WaitValues(key, 2);
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->Last().Gap());
    const std::size_t lastIndex = LastValue(*level);
    const std::size_t before = Values(*level);

    QTest::mouseDClick(form->FindControl(lls::Level(1)), Qt::LeftButton);
    ASSERT_TRUE(level->Last().Gap()) << "the cleared sensor is a gap at once";
    EXPECT_FALSE(level->ValueAt(level->Last().time));
    // Polling goes on: the next value starts a new line.
    ASSERT_NE(WaitValues(key, before + 1), nullptr);
    ASSERT_TRUE(StopPolling());
    EXPECT_FALSE(level->Last().Gap());
    EXPECT_TRUE(GapBetween(*level, lastIndex, level->Last().time));
    EXPECT_GE(Lines(*level), 2u);
}

}  // namespace
