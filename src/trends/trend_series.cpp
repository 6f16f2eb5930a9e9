#include "trends/trend_series.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kGapValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::size_t TrendCapacity(std::uint32_t intervalMs) {
    const std::size_t perHour =
        static_cast<std::size_t>(kTrendHistoryMs / std::max<std::uint32_t>(intervalMs, 1));
    return perHour + perHour / 8 + 16;
}

TrendSeries::TrendSeries(const ReadingDecl& decl, std::uint32_t instance, std::uint32_t intervalMs)
    : decl_(&decl),
      instance_(instance),
      key_(decl.Key(instance)),
      name_(decl.Name(instance)),
      intervalMs_(std::max<std::uint32_t>(intervalMs, 1)),
      capacity_(TrendCapacity(intervalMs_)),
      // Not value-initialised: the pages of the ring become resident as samples fill them.
      ring_(std::make_unique_for_overwrite<TrendSample[]>(capacity_)),
      gapMs_(2 * static_cast<ReadingTime>(intervalMs_)) {}

void TrendSeries::Append(ReadingTime time, std::optional<double> value) {
    if (size_ > 0 && time < Last().time) Clear();  // the clock went back, or a recording was seeked
    DropThrough(time - kTrendHistoryMs);
    if (!value) {
        if (size_ > 0 && !Last().Gap()) Push(time, kGapValue);
        lastValueTime_.reset();
        return;
    }
    if (lastValueTime_) {
        const ReadingTime spacing = time - *lastValueTime_;
        if (spacing > gapMs_) {
            // Overdue since the moment the next value was due at the latest.
            Push(*lastValueTime_ + gapMs_, kGapValue);
        }
        NoteSpacing(spacing);
    }
    Push(time, *value);
    lastValueTime_ = time;
}

void TrendSeries::Push(ReadingTime time, double value) {
    if (size_ == capacity_) {
        first_ = first_ + 1 == capacity_ ? 0 : first_ + 1;  // full: the oldest makes room
        --size_;
    }
    std::size_t slot = first_ + size_;
    if (slot >= capacity_) slot -= capacity_;
    ring_[slot] = TrendSample{time, value};
    ++size_;
}

void TrendSeries::DropThrough(ReadingTime limit) {
    while (size_ > 0 && At(0).time <= limit) {
        first_ = first_ + 1 == capacity_ ? 0 : first_ + 1;
        --size_;
    }
    if (size_ == 0) lastValueTime_.reset();
}

void TrendSeries::Clear() {
    first_ = 0;
    size_ = 0;
    lastValueTime_.reset();
    spacingCount_ = 0;
    spacingNext_ = 0;
    gapMs_ = 2 * static_cast<ReadingTime>(intervalMs_);
}

void TrendSeries::NoteSpacing(ReadingTime spacing) {
    spacings_[spacingNext_] = spacing;
    spacingNext_ = (spacingNext_ + 1) % kSpacings;
    spacingCount_ = std::min(spacingCount_ + 1, kSpacings);
    // The median follows a cadence slower than the poll interval (a long pass, a CAN group sent seldom)
    // and is not moved by a single late value.
    std::array<ReadingTime, kSpacings> sorted = spacings_;
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(spacingCount_);
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(spacingCount_ / 2);
    std::nth_element(sorted.begin(), middle, end);
    gapMs_ = 2 * std::max<ReadingTime>(*middle, intervalMs_);
}

ReadingTime TrendSeries::GapMs() const {
    return gapMs_;
}

std::size_t TrendSeries::FirstAtOrAfter(ReadingTime time) const {
    std::size_t low = 0, high = size_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (At(middle).time < time)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::optional<double> TrendSeries::ValueAt(ReadingTime time) const {
    const std::size_t after = FirstAtOrAfter(time + 1);  // the first sample later than time
    if (after == 0) return std::nullopt;
    const TrendSample& sample = At(after - 1);
    if (sample.Gap()) return std::nullopt;
    // Past the last value by more than a gap: nothing is known for that moment.
    if (after == size_ && time - sample.time > gapMs_) return std::nullopt;
    return sample.value;
}
