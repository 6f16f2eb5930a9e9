#pragma once
// The pure drawing parts of the trend chart, apart from any widget: where a time and a value go on screen,
// which ticks the axes get, which series share a plot, and the lines a series is drawn with (decimated to
// the pixel columns, broken at gaps).

#include <QPolygonF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/readings.h"

class TrendSeries;

// Times from start to end across width pixels from left.
struct TimeMap {
    ReadingTime start = 0;
    ReadingTime end = 1;
    double left = 0;
    double width = 1;

    double X(ReadingTime time) const {
        return left + static_cast<double>(time - start) * width / static_cast<double>(end - start);
    }
    ReadingTime TimeAt(double x) const;
};

// Values from low (at the bottom) to high (at the top) over height pixels from top.
struct ValueMap {
    double low = 0;
    double high = 1;
    double top = 0;
    double height = 1;

    double Y(double value) const { return top + (high - value) * height / (high - low); }
};

// A value axis: its range widened to round numbers, the ticks on it, and how many decimals they need.
struct ValueScale {
    double low = 0;
    double high = 1;
    double step = 1;
    int decimals = 0;
    std::vector<double> ticks;
};
// At most maxTicks steps between low and high; a range of one value gets room around it.
ValueScale NiceValueScale(double min, double max, int maxTicks);
QString TickText(double value, int decimals);

// A time axis: ticks at round local times (whole seconds, minutes ...), at most maxTicks of them.
struct TimeScale {
    ReadingTime step = 1000;
    std::vector<ReadingTime> ticks;
    bool showSeconds = true;  // the step is below a minute
};
// utcOffsetMs: local time minus UTC, so that a tick falls on a round minute of the clock on the wall.
TimeScale NiceTimeScale(ReadingTime start, ReadingTime end, int maxTicks, ReadingTime utcOffsetMs);

// The least and greatest value the series shows between start and end (and just beyond the edges, where its
// lines reach in); none when it shows none.
struct ValueRange {
    double min = 0;
    double max = 0;
};
std::optional<ValueRange> VisibleRange(const TrendSeries& series, ReadingTime start, ReadingTime end);

// A series decimated for a window of time: its lines as samples, from the one before start (its line enters
// from the left) to the one after end; a new line after each gap mark; within a pixel column (of
// columnsPerPixel columns a pixel: the device pixel ratio) at most its first, least, greatest and last
// value, in their order, so a spike of one sample is never lost however many samples share its column.
struct TracePoint {
    ReadingTime time = 0;
    double value = 0;
};
struct Trace {
    std::vector<std::vector<TracePoint>> lines;  // lines wholly outside the window are left out
};
Trace DecimateSeries(const TrendSeries& series, const TimeMap& time, double columnsPerPixel = 1.0);

// The lines on screen, a point dropped where it falls on the device pixel of the one before.
std::vector<QPolygonF> TraceLines(const Trace& trace, const TimeMap& time, const ValueMap& value,
                                  double pixelRatio = 1.0);
std::vector<QPolygonF> TraceLines(const TrendSeries& series, const TimeMap& time, const ValueMap& value,
                                  double columnsPerPixel = 1.0);

// Which plot each series goes to: units in the order their first series comes, two to a plot (the first
// on the left axis, the second on the right); a third unit opens the next plot below.
struct SeriesPlace {
    std::size_t plot = 0;
    bool right = false;
};
struct ChartPlan {
    struct Plot {
        QString leftUnit;
        std::optional<QString> rightUnit;
    };
    std::vector<Plot> plots;
    std::vector<SeriesPlace> places;  // one for each series given, in their order
};
ChartPlan PlanPlots(const std::vector<QString>& unitOfEachSeries);
