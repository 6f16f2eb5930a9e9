#include "trends/chart_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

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

namespace {

// The samples a window of time draws: from the one before start (its line enters from the left) to the
// one after end.
std::pair<std::size_t, std::size_t> Span(const TrendSeries& series, ReadingTime start, ReadingTime end) {
    std::size_t from = series.FirstAtOrAfter(start);
    if (from > 0) --from;
    std::size_t to = series.FirstAtOrAfter(end + 1);
    if (to < series.Size()) ++to;
    return {from, to};
}

}  // namespace

std::optional<ValueRange> VisibleRange(const TrendSeries& series, ReadingTime start, ReadingTime end) {
    std::optional<ValueRange> range;
    const auto [from, to] = Span(series, start, end);
    for (std::size_t i = from; i < to; ++i) {
        const TrendSample& sample = series.At(i);
        if (sample.Gap()) continue;
        // The samples beyond the edges count only where their line reaches in.
        if (sample.time < start && (i + 1 >= to || series.At(i + 1).Gap())) continue;
        if (sample.time > end && (i == from || series.At(i - 1).Gap())) continue;
        if (!range) {
            range = ValueRange{sample.value, sample.value};
        } else {
            range->min = std::min(range->min, sample.value);
            range->max = std::max(range->max, sample.value);
        }
    }
    return range;
}

namespace {

// One pixel column of a line: the indices of its first, least, greatest and last samples.
struct Column {
    std::int64_t number = 0;
    std::size_t first = 0, least = 0, greatest = 0, last = 0;
};

class LineBuilder {
  public:
    LineBuilder(const TrendSeries& series, const TimeMap& time, const ValueMap& value)
        : series_(series), time_(time), value_(value) {}

    void Add(std::size_t index, std::int64_t column) {
        const double v = series_.At(index).value;
        if (open_ && column == column_.number) {
            if (v < series_.At(column_.least).value) column_.least = index;
            if (v > series_.At(column_.greatest).value) column_.greatest = index;
            column_.last = index;
            return;
        }
        FlushColumn();
        column_ = Column{column, index, index, index, index};
        open_ = true;
    }

    void Break() {
        FlushColumn();
        if (!line_.isEmpty()) lines_.push_back(std::move(line_));
        line_ = QPolygonF();
    }

    std::vector<QPolygonF> Take() {
        Break();
        return std::move(lines_);
    }

  private:
    void FlushColumn() {
        if (!open_) return;
        open_ = false;
        std::array<std::size_t, 4> order = {column_.first, std::min(column_.least, column_.greatest),
                                            std::max(column_.least, column_.greatest), column_.last};
        std::size_t previous = series_.Size();
        for (const std::size_t index : order) {
            if (index == previous) continue;
            previous = index;
            const TrendSample& sample = series_.At(index);
            line_ << QPointF(time_.X(sample.time), value_.Y(sample.value));
        }
    }

    const TrendSeries& series_;
    const TimeMap& time_;
    const ValueMap& value_;
    Column column_;
    bool open_ = false;
    QPolygonF line_;
    std::vector<QPolygonF> lines_;
};

}  // namespace

std::vector<QPolygonF> TraceLines(const TrendSeries& series, const TimeMap& time, const ValueMap& value,
                                  double columnsPerPixel) {
    LineBuilder lines(series, time, value);
    const auto [from, to] = Span(series, time.start, time.end);
    for (std::size_t i = from; i < to; ++i) {
        const TrendSample& sample = series.At(i);
        if (sample.Gap()) {
            lines.Break();
            continue;
        }
        lines.Add(i, static_cast<std::int64_t>(std::floor(time.X(sample.time) * columnsPerPixel)));
    }
    return lines.Take();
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
