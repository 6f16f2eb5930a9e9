// A series keeps the last hour of its reading in a ring of fixed size, and marks the gaps in it.
#include "trends/trend_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "groups/inputs/inputs_readings.h"
#include "poll/poll_intervals.h"

namespace {

// Times subtracts this clock again, so the expected lists read as plain milliseconds after the
// start.
constexpr ReadingTime kStart = 1765872000000;  // a hand-set clock: 2025-12-16 08:00:00 UTC

TrendSeries Supply() {
    // The spacing used below is 250 ms, so one value that comes more than 500 ms late breaks the
    // line.
    return TrendSeries(inputs::Readings().supplyVolts, 0, poll_intervals::kInputsMs);
}

std::vector<ReadingTime> Times(const TrendSeries& series) {
    std::vector<ReadingTime> times;
    // Gap marks are listed too, so a test can see where a mark sits.
    for (std::size_t i = 0; i < series.Size(); ++i) times.push_back(series.At(i).time - kStart);
    return times;
}

std::size_t GapMarks(const TrendSeries& series) {
    std::size_t marks = 0;
    for (std::size_t i = 0; i < series.Size(); ++i) marks += series.At(i).Gap() ? 1 : 0;
    return marks;
}

TEST(TrendSeries, NamesItsReading) {
    const TrendSeries series = Supply();
    EXPECT_EQ(series.Key(), QStringLiteral("inputs.supply.v"));
    EXPECT_EQ(series.Name(), QStringLiteral("Напряжение питания"));
    EXPECT_EQ(series.Unit(), QStringLiteral("В"));
}

TEST(TrendSeries, DropsTheOldestSampleAtExactlySixtyMinutes) {
    TrendSeries series = Supply();
    // 14400 samples at 250 ms go from 0 up to 3,599,750 ms.
    for (ReadingTime t = 0; t < kTrendHistoryMs; t += 250) series.Append(kStart + t, 27.9);
    ASSERT_EQ(series.Size(), 14400u);  // an hour at four a second
    // This sample is 3,599,999 ms after the first, still under the history, so nothing is dropped;
    // it is also only 249 ms after the last one, so no gap comes.
    series.Append(kStart + kTrendHistoryMs - 1, 28.0);
    EXPECT_EQ(series.At(0).time, kStart) << "59:59.999 after it, the first sample is still kept";
    // At exactly the history span apart, the oldest goes: a sample is kept only while it is
    // strictly younger than that span.
    series.Append(kStart + kTrendHistoryMs, 28.1);
    EXPECT_EQ(series.At(0).time, kStart + 250) << "at 60:00.000 the first sample goes";
    EXPECT_EQ(series.Last().value, 28.1);
    EXPECT_EQ(GapMarks(series), 0u);
}

TEST(TrendSeries, RingSizeIsFixedWhateverComes) {
    TrendSeries series = Supply();
    const std::size_t capacity = series.Capacity();
    // The capacity is at least an hour of input samples and at most a quarter more.
    EXPECT_GE(capacity, 14400u);
    EXPECT_LE(capacity, 14400u * 5 / 4);
    // A recording that brings samples far faster than the tracker is polled: the ring keeps its size.
    for (ReadingTime t = 0; t < 3 * static_cast<ReadingTime>(capacity); ++t) series.Append(kStart + t, t);
    EXPECT_EQ(series.Size(), capacity);
    EXPECT_EQ(series.Capacity(), capacity);
    EXPECT_EQ(series.Last().time, kStart + 3 * static_cast<ReadingTime>(capacity) - 1);
    // After wrapping, the oldest kept is exactly capacity − 1 ms before the newest.
    EXPECT_EQ(series.At(0).time, series.Last().time - static_cast<ReadingTime>(capacity) + 1);
}

TEST(TrendSeries, CapacityFollowsThePollInterval) {
    // The capacity is computed from the poll interval: counters are polled less often, so they
    // need under a twentieth of the inputs' slots, but at least 360.
    const std::size_t inputs = TrendCapacity(poll_intervals::kInputsMs);
    const std::size_t counters = TrendCapacity(poll_intervals::kCountersMs);
    EXPECT_GE(counters, 360u);
    EXPECT_LT(counters, inputs / 20);
}

struct GapCase {
    const char* what;
    std::vector<ReadingTime> times;  // ms after the start, every sample with a value
    std::size_t marks;
};

void PrintTo(const GapCase& c, std::ostream* out) {
    *out << c.what;
}

class TrendSeriesGaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(TrendSeriesGaps, ValueLaterThanTwiceTheIntervalBreaksTheLine) {
    TrendSeries series = Supply();
    for (const ReadingTime t : GetParam().times) series.Append(kStart + t, 1.0);
    EXPECT_EQ(GapMarks(series), GetParam().marks);
}

// Trace of the last case: 0→1000 is over 2·250, the first mark, and the usual spacing then becomes
// a second; 10000→12001 is over 2·1000, the second mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrendSeriesGaps,
    ::testing::Values(GapCase{"steady", {0, 250, 500, 750, 1000}, 0},
                      GapCase{"exactly twice the interval", {0, 250, 500, 1000, 1250}, 0},
                      GapCase{"a millisecond more", {0, 250, 500, 1001, 1250}, 1},
                      GapCase{"two gaps", {0, 250, 500, 2000, 2250, 2500, 9000}, 2},
                      // The tracker answers each second (a long pass): the usual spacing is then a second.
                      GapCase{"a slower cadence", {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}, 1},
                      GapCase{"late after a slower cadence",
                              {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 12001},
                              2}),
    [](const auto& info) {
        // Names are made from the descriptions, with anything not alphanumeric turned into '_': "a
        // millisecond more" becomes a_millisecond_more.
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(TrendSeries, GapMarkSitsWhereTheNextValueWasOverdue) {
    TrendSeries series = Supply();
    series.Append(kStart, 1.0);
    series.Append(kStart + 250, 2.0);
    // 4750 ms after 250 is far too late; the mark goes at 250 + 2·250 = 750, where the next value
    // was overdue.
    series.Append(kStart + 5000, 3.0);
    EXPECT_EQ(Times(series), (std::vector<ReadingTime>{0, 250, 750, 5000}));
    EXPECT_TRUE(series.At(2).Gap());
    // Up to the mark the last value holds; from 750 to 4999 there is none.
    EXPECT_EQ(series.ValueAt(kStart + 600), 2.0);
    EXPECT_EQ(series.ValueAt(kStart + 750), std::nullopt);
    EXPECT_EQ(series.ValueAt(kStart + 4999), std::nullopt);
    EXPECT_EQ(series.ValueAt(kStart + 5000), 3.0);
}

TEST(TrendSeries, ReadingWithoutValueIsAGapMarkOnce) {
    TrendSeries series = Supply();
    // A missing value with nothing before it adds no sample at all.
    series.Append(kStart, std::nullopt);
    EXPECT_EQ(series.Size(), 0u) << "nothing to break yet";
    series.Append(kStart + 250, 5.0);
    // The first missing value after a value becomes a mark at its own time; a second one in a row
    // adds nothing.
    series.Append(kStart + 300, std::nullopt);  // cleared by a double-click
    series.Append(kStart + 310, std::nullopt);  // and reset
    series.Append(kStart + 400, 6.0);
    EXPECT_EQ(Times(series), (std::vector<ReadingTime>{250, 300, 400}));
    EXPECT_TRUE(series.At(1).Gap());
    EXPECT_EQ(series.ValueAt(kStart + 299), 5.0);
    EXPECT_EQ(series.ValueAt(kStart + 350), std::nullopt);
    EXPECT_EQ(series.ValueAt(kStart + 400), 6.0);
}

TEST(TrendSeries, ValueAtBeforeTheFirstAndLongAfterTheLastIsNone) {
    TrendSeries series = Supply();
    series.Append(kStart + 1000, 7.5);
    series.Append(kStart + 1250, 7.6);
    // Before the first sample there is no value.
    EXPECT_EQ(series.ValueAt(kStart + 999), std::nullopt);
    EXPECT_EQ(series.ValueAt(kStart + 1000), 7.5);
    // After the last sample, its value holds until it is overdue: still 7.6 at 1700, but none at
    // 1751, past 1250 + 2·250.
    EXPECT_EQ(series.ValueAt(kStart + 1700), 7.6);
    EXPECT_EQ(series.ValueAt(kStart + 1751), std::nullopt);
}

TEST(TrendSeries, EarlierTimeStartsAfresh) {
    TrendSeries series = Supply();
    series.Append(kStart + 10000, 1.0);
    series.Append(kStart + 10250, 2.0);
    // A time earlier than the last one clears the series, which starts again from that sample.
    series.Append(kStart + 500, 3.0);
    EXPECT_EQ(Times(series), (std::vector<ReadingTime>{500}));
}

TEST(TrendSeries, FindsTimesInAWrappedRing) {
    // The counters' interval gives a smaller ring; 10 ms steps are never late, so there are no
    // marks and indexes map one to one onto samples.
    TrendSeries series(inputs::Readings().supplyVolts, 0, poll_intervals::kCountersMs);
    const std::size_t count = series.Capacity() * 2 + 7;  // wrapped round more than once
    for (std::size_t i = 0; i < count; ++i) series.Append(kStart + static_cast<ReadingTime>(i) * 10, i);
    // At(0) is the oldest kept sample, wherever it sits in the wrapped ring.
    const ReadingTime first = series.At(0).time;
    EXPECT_EQ(series.FirstAtOrAfter(first - 1), 0u);
    // first + 25 falls between index 2 (first + 20) and index 3 (first + 30), so the search gives
    // 3, while ValueAt gives index 2's value.
    EXPECT_EQ(series.FirstAtOrAfter(first + 25), 3u);
    // A time past the last sample gives Size().
    EXPECT_EQ(series.FirstAtOrAfter(series.Last().time + 1), series.Size());
    EXPECT_EQ(series.ValueAt(first + 25), series.At(2).value);
}

}  // namespace
