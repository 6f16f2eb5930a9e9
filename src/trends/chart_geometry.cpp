#include "trends/chart_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "trends/trend_series.h"

ReadingTime TimeMap::TimeAt(double x) const {
    return start +
           static_cast<ReadingTime>(std::llround((x - left) * static_cast<double>(end - start) / width));
}

namespace {

// 1, 2 or 5 times a power of ten, the least not below raw.
double NiceStep(double raw) {
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw * (1 - 1e-9)) return factor * power;
    }
    return 10 * power;
}

}  // namespace

ValueScale NiceValueScale(double min, double max, int maxTicks) {
    if (!(min <= max) || !std::isfinite(min) || !std::isfinite(max)) min = max = 0;
    if (max - min < std::max(std::abs(max), std::abs(min)) * 1e-12 || max == min) {
        const double room = min == 0 ? 1.0 : std::abs(min) * 0.1;
        min -= room;
        max += room;
    }
    maxTicks = std::max(maxTicks, 2);
    ValueScale scale;
    scale.step = NiceStep((max - min) / (maxTicks - 1));
    // Widened to whole steps the range may need one step more: then the next round step.
    while (std::ceil(max / scale.step) - std::floor(min / scale.step) > maxTicks - 1)
        scale.step = NiceStep(scale.step * 1.0001);
    scale.low = std::floor(min / scale.step) * scale.step;
    scale.high = std::ceil(max / scale.step) * scale.step;
    const auto count = static_cast<int>(std::llround((scale.high - scale.low) / scale.step));
    for (int i = 0; i <= count; ++i) {
        double tick = scale.low + i * scale.step;
        if (std::abs(tick) < scale.step * 1e-9) tick = 0;  // not -0.0 or 1e-17
        scale.ticks.push_back(tick);
    }
    scale.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(scale.step) + 1e-9)));
    return scale;
}

QString TickText(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

TimeScale NiceTimeScale(ReadingTime start, ReadingTime end, int maxTicks, ReadingTime utcOffsetMs) {
    static constexpr std::array<ReadingTime, 14> kSteps = {1000,   2000,    5000,    10000,  15000,
                                                           30000,  60000,   120000,  300000, 600000,
                                                           900000, 1800000, 3600000, 7200000};
    maxTicks = std::max(maxTicks, 1);
    TimeScale scale;
    scale.step = kSteps.back();
    for (const ReadingTime step : kSteps) {
        if ((end - start) / step <= maxTicks) {
            scale.step = step;
            break;
        }
    }
    scale.showSeconds = scale.step < 60000;
    // The first round local time at or after start.
    const ReadingTime local = start + utcOffsetMs;
    ReadingTime tick = (local / scale.step) * scale.step;
    if (tick < local) tick += scale.step;
    for (tick -= utcOffsetMs; tick <= end; tick += scale.step) scale.ticks.push_back(tick);
    return scale;
}

std::optional<ValueRange> VisibleRange(const TrendSeries& series, ReadingTime start, ReadingTime end) {
    const std::size_t inside = series.FirstAtOrAfter(start);
    const std::size_t beyond = series.FirstAtOrAfter(end + 1);
    double min = std::numeric_limits<double>::infinity(), max = -min;
    auto widen = [&min, &max](const TrendSample& sample) {
        if (sample.Gap()) return;  // NaN: neither less nor greater than anything
        min = std::min(min, sample.value);
        max = std::max(max, sample.value);
    };
    // The inside in one tight loop: a gap mark's NaN is neither less nor greater, so it changes neither.
    series.ForEachRun(inside, beyond, [&min, &max](const TrendSample* sample, const TrendSample* end) {
        double least = min, greatest = max;
        for (; sample != end; ++sample) {
            least = sample->value < least ? sample->value : least;
            greatest = sample->value > greatest ? sample->value : greatest;
        }
        min = least;
        max = greatest;
    });
    // The values just beyond the edges, where their lines reach into the window.
    if (inside > 0 && inside < series.Size() && !series.At(inside).Gap() && inside < beyond)
        widen(series.At(inside - 1));
    if (beyond < series.Size() && beyond > 0 && !series.At(beyond - 1).Gap() && inside < beyond)
        widen(series.At(beyond));
    // A line across the whole window with no sample inside it.
    if (inside == beyond && inside > 0 && inside < series.Size() && !series.At(inside - 1).Gap() &&
        !series.At(inside).Gap()) {
        widen(series.At(inside - 1));
        widen(series.At(inside));
    }
    if (min > max) return std::nullopt;
    return ValueRange{min, max};
}

namespace {

// One pixel column of a line: its first and last samples, and its least and greatest value with their times.
struct Column {
    TracePoint first, last;
    double least = 0, greatest = 0;
    ReadingTime leastAt = 0, greatestAt = 0;
};

class Decimator {
  public:
    Decimator(const TimeMap& time, double columnsPerPixel)
        : start_(time.start),
          end_(time.end),
          base_(time.left * columnsPerPixel),
          perMs_(time.width * columnsPerPixel / static_cast<double>(time.end - time.start)),
          msPer_(1 / perMs_) {
        line_.reserve(1024);
    }

    // Samples in their order, gap marks among them.
    void Add(const TrendSample* sample, const TrendSample* end) {
        while (sample != end) {
            if (sample->Gap()) {
                Break();
                ++sample;
            } else if (!open_ || sample->time >= columnEnd_) {
                // Times only go forward: a sample from the column's end on opens the next.
                Open(*sample++);
            } else {
                sample = AddToColumn(sample, end);
            }
        }
    }

    void Break() {
        FlushColumn();
        if (line_.empty()) return;
        // A line wholly before or after the window shows nothing of it.
        if (line_.back().time >= start_ && line_.front().time <= end_)
            trace_.lines.push_back(std::move(line_));
        line_.clear();
    }

    Trace Take() {
        Break();
        return std::move(trace_);
    }

  private:
    std::int64_t ColumnOf(ReadingTime time) const {
        const double x = base_ + static_cast<double>(time - start_) * perMs_;
        const auto truncated = static_cast<std::int64_t>(x);
        return truncated - (x < static_cast<double>(truncated) ? 1 : 0);  // floor, without a call
    }

    // The samples of the open column from sample on, up to the next column or gap mark; returns the first
    // not taken. The column is kept in locals here: this is the loop the decimation spends its time in.
    const TrendSample* AddToColumn(const TrendSample* sample, const TrendSample* end) {
        Column column = column_;
        const ReadingTime columnEnd = columnEnd_;
        for (; sample != end && sample->time < columnEnd; ++sample) {
            const double v = sample->value;
            if (v != v) break;  // a gap mark
            // Masks rather than branches: on noisy values a branch is a coin toss.
            const auto lower = -static_cast<std::int64_t>(v < column.least);
            const auto higher = -static_cast<std::int64_t>(v > column.greatest);
            column.leastAt ^= (column.leastAt ^ sample->time) & lower;
            column.greatestAt ^= (column.greatestAt ^ sample->time) & higher;
            column.least = std::min(v, column.least);
            column.greatest = std::max(v, column.greatest);
            column.last = TracePoint{sample->time, v};
        }
        column_ = column;
        return sample;
    }

    void Open(const TrendSample& sample) {
        FlushColumn();
        const TracePoint point{sample.time, sample.value};
        const std::int64_t number = ColumnOf(point.time);
        column_ = Column{point, point, point.value, point.value, point.time, point.time};
        open_ = true;
        // The first time of the next column, exact to the millisecond whatever the rounding.
        ReadingTime end =
            start_ + static_cast<ReadingTime>((static_cast<double>(number + 1) - base_) * msPer_);
        while (ColumnOf(end) <= number) ++end;
        while (end > point.time + 1 && ColumnOf(end - 1) > number) --end;
        columnEnd_ = end;
    }

    void FlushColumn() {
        if (!open_) return;
        open_ = false;
        const TracePoint least{column_.leastAt, column_.least};
        const TracePoint greatest{column_.greatestAt, column_.greatest};
        const bool leastFirst = column_.leastAt <= column_.greatestAt;
        Push(column_.first);
        Push(leastFirst ? least : greatest);
        Push(leastFirst ? greatest : least);
        Push(column_.last);
    }

    // Each sample once: the first may be the least as well, and so on.
    void Push(const TracePoint& point) {
        if (!line_.empty() && line_.back().time == point.time && line_.back().value == point.value) return;
        line_.push_back(point);
    }

    ReadingTime start_, end_;
    double base_, perMs_, msPer_;
    Column column_;
    ReadingTime columnEnd_ = 0;
    bool open_ = false;
    std::vector<TracePoint> line_;
    Trace trace_;
};

}  // namespace

Trace DecimateSeries(const TrendSeries& series, const TimeMap& time, double columnsPerPixel) {
    std::size_t from = series.FirstAtOrAfter(time.start);
    if (from > 0) --from;
    std::size_t to = series.FirstAtOrAfter(time.end + 1);
    if (to < series.Size()) ++to;
    Decimator decimator(time, columnsPerPixel);
    series.ForEachRun(from, to, [&decimator](const TrendSample* begin, const TrendSample* end) {
        decimator.Add(begin, end);
    });
    return decimator.Take();
}

std::vector<QPolygonF> TraceLines(const Trace& trace, const TimeMap& time, const ValueMap& value,
                                  double pixelRatio) {
    std::vector<QPolygonF> lines;
    lines.reserve(trace.lines.size());
    for (const std::vector<TracePoint>& points : trace.lines) {
        // Written through the buffer's pointer: an append per point costs more than the arithmetic.
        QPolygonF line(static_cast<qsizetype>(points.size()));
        QPointF* const first = line.data();
        QPointF* next = first;
        // A point on the same device pixel as the one before adds nothing to the picture.
        std::int64_t lastX = 0, lastY = 0;
        for (const TracePoint& point : points) {
            const double x = time.X(point.time), y = value.Y(point.value);
            const auto pixelX = static_cast<std::int64_t>(x * pixelRatio + 0.5);  // near enough to round
            const auto pixelY = static_cast<std::int64_t>(y * pixelRatio + 0.5);
            // Written always, kept by moving on: whether it is kept is a coin toss for a branch.
            *next = QPointF(x, y);
            next += static_cast<int>(next == first || pixelX != lastX || pixelY != lastY);
            lastX = pixelX;
            lastY = pixelY;
        }
        line.resize(next - first);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<QPolygonF> TraceLines(const TrendSeries& series, const TimeMap& time, const ValueMap& value,
                                  double columnsPerPixel) {
    return TraceLines(DecimateSeries(series, time, columnsPerPixel), time, value, columnsPerPixel);
}

ChartPlan PlanPlots(const std::vector<QString>& unitOfEachSeries) {
    ChartPlan plan;
    std::vector<QString> units;  // in the order they came; unit i is on plot i / 2
    for (const QString& unit : unitOfEachSeries) {
        auto it = std::find(units.begin(), units.end(), unit);
        if (it == units.end()) {
            units.push_back(unit);
            it = units.end() - 1;
            const std::size_t index = units.size() - 1;
            if (index % 2 == 0)
                plan.plots.push_back({unit, std::nullopt});
            else
                plan.plots.back().rightUnit = unit;
        }
        const auto index = static_cast<std::size_t>(it - units.begin());
        plan.places.push_back({index / 2, index % 2 == 1});
    }
    return plan;
}
