// The chart's pure drawing parts, on a hand-set clock: where samples land, what the decimation keeps, where
// lines break, the ticks and which series share a plot.
#include "trends/chart_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "groups/inputs/inputs_readings.h"
#include "groups/lls/lls_readings.h"
#include "poll/poll_intervals.h"
#include "support/qt_printers.h"
#include "trends/trend_series.h"

namespace {

constexpr ReadingTime kStart = 1765872000000;  // 2025-12-16 08:00:00 UTC

TrendSeries Supply() {
    return TrendSeries(inputs::Readings().supplyVolts, 0, poll_intervals::kInputsMs);
}

std::size_t Points(const std::vector<QPolygonF>& lines) {
    std::size_t n = 0;
    for (const QPolygonF& line : lines) n += static_cast<std::size_t>(line.size());
    return n;
}

TEST(TraceLines, SamplesLandAtTheirTimesPixels) {
    TrendSeries series = Supply();
    // One minute across 600 pixels from x = 40: a pixel is 100 ms.
    const TimeMap time{kStart, kStart + 60000, 40, 600};
    const ValueMap value{20, 30, 10, 100};  // 30 V at y = 10, 20 V at y = 110
    for (ReadingTime t = 0; t <= 60000; t += 250) series.Append(kStart + t, t == 15000 ? 21.0 : 25.0);
    const std::vector<QPolygonF> lines = TraceLines(series, time, value);
    ASSERT_EQ(lines.size(), 1u);
    const QPolygonF& line = lines.front();
    EXPECT_DOUBLE_EQ(line.front().x(), 40.0);
    EXPECT_DOUBLE_EQ(line.back().x(), 640.0);
    EXPECT_DOUBLE_EQ(line.front().y(), 60.0);  // 25 V, halfway
    const auto dip = std::find_if(line.begin(), line.end(), [](const QPointF& p) { return p.y() == 100.0; });
    ASSERT_NE(dip, line.end()) << "21 V is at y = 100";
    EXPECT_DOUBLE_EQ(dip->x(), 190.0);  // 15 s after the start: 150 pixels in
    // Two or three samples share each pixel column: no column draws more than four points.
    EXPECT_LE(line.size(), 4 * 601);
}

TEST(TraceLines, TimeAtIsTheInverseOfX) {
    const TimeMap time{kStart, kStart + 300000, 12.5, 987};
    for (const ReadingTime t : {kStart, kStart + 1234, kStart + 150000, kStart + 300000})
        EXPECT_NEAR(static_cast<double>(time.TimeAt(time.X(t)) - t), 0.0, 1.0);
}

TEST(TraceLines, SpikeAmongTenThousandFlatSamplesIsKept) {
    TrendSeries series = Supply();
    for (int i = 0; i < 10000; ++i) series.Append(kStart + i * 250, i == 6789 ? 40.0 : 27.9);
    // The whole 2500 s over 200 columns: 50 samples share a column.
    const TimeMap time{kStart, kStart + 9999 * 250, 0, 200};
    const ValueMap value{0, 50, 0, 500};
    const std::vector<QPolygonF> lines = TraceLines(series, time, value);
    ASSERT_EQ(lines.size(), 1u);
    const QPolygonF& line = lines.front();
    EXPECT_LE(line.size(), 4 * 201);
    const auto top = std::min_element(line.begin(), line.end(),
                                      [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    EXPECT_DOUBLE_EQ(top->y(), value.Y(40.0));
    EXPECT_DOUBLE_EQ(top->x(), time.X(kStart + 6789 * 250));
    // And a dip the same way, at twice the device pixel ratio.
    TrendSeries dip = Supply();
    for (int i = 0; i < 10000; ++i) dip.Append(kStart + i * 250, i == 1234 ? -5.0 : 27.9);
    const std::vector<QPolygonF> crisp = TraceLines(dip, time, value, 2.0);
    ASSERT_EQ(crisp.size(), 1u);
    EXPECT_LE(crisp.front().size(), 4 * 401);
    EXPECT_TRUE(std::any_of(crisp.front().begin(), crisp.front().end(),
                            [&](const QPointF& p) { return p.y() == value.Y(-5.0); }));
}

TEST(TraceLines, GapLongerThanTwiceThePollIntervalBreaksTheLine) {
    const TimeMap time{kStart, kStart + 10000, 0, 1000};
    const ValueMap value{0, 10, 0, 100};
    for (const auto& [hole, pieces] : {std::pair<ReadingTime, std::size_t>{500, 1}, {501, 2}, {4000, 2}}) {
        TrendSeries series = Supply();
        for (ReadingTime t = 0; t <= 3000; t += 250) series.Append(kStart + t, 5.0);
        for (ReadingTime t = 3000 + hole; t <= 10000; t += 250) series.Append(kStart + t, 6.0);
        const std::vector<QPolygonF> lines = TraceLines(series, time, value);
        ASSERT_EQ(lines.size(), pieces) << "a hole of " << hole << " ms";
        if (pieces == 2) {
            EXPECT_DOUBLE_EQ(lines[0].back().x(), time.X(kStart + 3000));
            EXPECT_DOUBLE_EQ(lines[1].front().x(), time.X(kStart + 3000 + hole));
        }
    }
}

TEST(TraceLines, ClearedReadingBreaksTheLineAndLoneValueIsAPoint) {
    TrendSeries series = Supply();
    series.Append(kStart, 1.0);
    series.Append(kStart + 250, 2.0);
    series.Append(kStart + 400, std::nullopt);  // a double-click cleared the sensor
    series.Append(kStart + 500, 3.0);
    series.Append(kStart + 600, std::nullopt);
    series.Append(kStart + 700, 4.0);
    series.Append(kStart + 950, 4.0);
    const std::vector<QPolygonF> lines =
        TraceLines(series, {kStart, kStart + 1000, 0, 1000}, {0, 10, 0, 100});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 2);
    EXPECT_EQ(lines[1].size(), 1);
    EXPECT_DOUBLE_EQ(lines[1].front().x(), 500.0);
    EXPECT_EQ(lines[2].size(), 2);
}

TEST(TraceLines, LinesEnterFromBeyondTheEdgesAndNothingFarOutsideIsWalked) {
    TrendSeries series = Supply();
    for (ReadingTime t = 0; t <= 100000; t += 250) series.Append(kStart + t, 5.0);
    const TimeMap time{kStart + 50100, kStart + 60100, 0, 100};  // 10 s from 50.1 s
    const std::vector<QPolygonF> lines = TraceLines(series, time, {0, 10, 0, 100});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines.front().front().x(), time.X(kStart + 50000));  // the sample before the window
    EXPECT_DOUBLE_EQ(lines.front().back().x(), time.X(kStart + 60250));   // and the one after it
    EXPECT_LE(Points(lines), 4u * 103);
}

TEST(VisibleRange, CoversWhatTheWindowShows) {
    TrendSeries series = Supply();
    for (ReadingTime t = 0; t <= 10000; t += 250) series.Append(kStart + t, static_cast<double>(t) / 1000);
    const auto range = VisibleRange(series, kStart + 2000, kStart + 4000);
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->min, 1.75);  // the line enters from the sample before
    EXPECT_DOUBLE_EQ(range->max, 4.25);  // and leaves to the one after
    // The last value alone before the window: nothing of it shows.
    EXPECT_FALSE(VisibleRange(series, kStart + 20000, kStart + 30000));
    // A line that crosses a window with no sample inside it.
    const auto across = VisibleRange(series, kStart + 2010, kStart + 2240);
    ASSERT_TRUE(across);
    EXPECT_DOUBLE_EQ(across->min, 2.0);
    EXPECT_DOUBLE_EQ(across->max, 2.25);
}

struct ScaleCase {
    double min, max;
    int maxTicks;
    double low, high, step;
    int decimals;
};

TEST(NiceValueScale, RoundNumbersAroundTheData) {
    for (const ScaleCase& c :
         {ScaleCase{0.3, 9.7, 6, 0, 10, 2, 0}, ScaleCase{27.83, 27.97, 5, 27.8, 28.0, 0.05, 2},
          ScaleCase{-18.4, 22.1, 5, -20, 40, 20, 0}, ScaleCase{0, 4096, 6, 0, 5000, 1000, 0},
          ScaleCase{812, 812, 5, 700, 900, 50, 0}, ScaleCase{0, 0, 5, -1, 1, 0.5, 1}}) {
        const ValueScale scale = NiceValueScale(c.min, c.max, c.maxTicks);
        EXPECT_NEAR(scale.low, c.low, 1e-9) << c.min << ".." << c.max;
        EXPECT_NEAR(scale.high, c.high, 1e-9) << c.min << ".." << c.max;
        EXPECT_NEAR(scale.step, c.step, 1e-12) << c.min << ".." << c.max;
        EXPECT_EQ(scale.decimals, c.decimals) << c.min << ".." << c.max;
        EXPECT_LE(scale.low, c.min);
        EXPECT_GE(scale.high, c.max);
        EXPECT_LE(static_cast<int>(scale.ticks.size()), c.maxTicks);
        EXPECT_DOUBLE_EQ(scale.ticks.front(), scale.low);
        EXPECT_NEAR(scale.ticks.back(), scale.high, 1e-9);
    }
    EXPECT_EQ(TickText(27.850000000000001, 2), QStringLiteral("27.85"));
    EXPECT_EQ(TickText(NiceValueScale(-1, 1, 5).ticks[2], 1), QStringLiteral("0.0"));
}

TEST(NiceTimeScale, TicksOnRoundMinutesOfTheLocalClock) {
    const ReadingTime offset = 3 * 3600 * 1000;  // UTC+3
    // Five minutes ending at 08:04:37 UTC, 11:04:37 local.
    const ReadingTime end = kStart + 4 * 60000 + 37000;
    const TimeScale scale = NiceTimeScale(end - 300000, end, 6, offset);
    EXPECT_EQ(scale.step, 60000);
    EXPECT_FALSE(scale.showSeconds);
    EXPECT_EQ(scale.ticks, (std::vector<ReadingTime>{kStart, kStart + 60000, kStart + 120000, kStart + 180000,
                                                     kStart + 240000}));
    // A minute with at most 7 ticks: every 10 s. An hour with 8: every 10 minutes.
    EXPECT_EQ(NiceTimeScale(end - 60000, end, 7, offset).step, 10000);
    EXPECT_TRUE(NiceTimeScale(end - 60000, end, 7, offset).showSeconds);
    EXPECT_EQ(NiceTimeScale(end - 3600000, end, 8, offset).step, 600000);
    // A half-hour offset (India): the ticks fall on its own round hours, half past the hour in UTC.
    const TimeScale india = NiceTimeScale(kStart, kStart + 4 * 3600000, 4, 5 * 3600000 + 1800000);
    EXPECT_EQ(india.step, 3600000);
    EXPECT_EQ(india.ticks.front(), kStart + 1800000);
}

TEST(PlanPlots, TwoUnitsToAPlotAndAThirdOpensTheNext) {
    const QString volts = QStringLiteral("В"), none, degrees = QStringLiteral("°C");
    const ChartPlan plan = PlanPlots({volts, none, volts, degrees, none, degrees});
    ASSERT_EQ(plan.plots.size(), 2u);
    EXPECT_EQ(plan.plots[0].leftUnit, volts);
    EXPECT_EQ(plan.plots[0].rightUnit, none);
    EXPECT_EQ(plan.plots[1].leftUnit, degrees);
    EXPECT_FALSE(plan.plots[1].rightUnit.has_value());
    ASSERT_EQ(plan.places.size(), 6u);
    const std::vector<std::pair<std::size_t, bool>> expected = {{0, false}, {0, true}, {0, false},
                                                                {1, false}, {0, true}, {1, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plan.places[i].plot, expected[i].first) << i;
        EXPECT_EQ(plan.places[i].right, expected[i].second) << i;
    }
    EXPECT_TRUE(PlanPlots({}).plots.empty());
    EXPECT_EQ(PlanPlots({volts, none, degrees, QStringLiteral("км/ч"), QStringLiteral("л")}).plots.size(),
              3u);
}

}  // namespace
