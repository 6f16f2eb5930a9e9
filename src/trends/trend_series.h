#pragma once
// One reading's history: the last hour of its samples in a ring of fixed size, time and value, with gap
// marks where the reading had no value or came late.
//
// A gap mark is a sample without a value. The reading itself makes one when the display shows it as not
// available (a reset, a double-click that clears a sensor); the series adds one when a value comes more
// than twice its poll interval after the one before (polling stopped, a group not answering), so a line is
// never drawn across a gap.

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/readings.h"

// How long a series keeps its samples: a sample goes when one an hour or more younger arrives.
inline constexpr ReadingTime kTrendHistoryMs = 60 * 60 * 1000;

struct TrendSample {
    ReadingTime time = 0;
    double value = 0;  // NaN: a gap mark

    bool Gap() const { return value != value; }
};

class TrendSeries {
  public:
    // intervalMs: the least spacing at which the reading is polled; it sizes the ring (an hour of samples at
    // that rate, and room for gap marks) and is the shortest interval a gap is measured against.
    TrendSeries(const ReadingDecl& decl, std::uint32_t instance, std::uint32_t intervalMs);

    const ReadingDecl& Decl() const { return *decl_; }
    std::uint32_t Instance() const { return instance_; }
    const QString& Key() const { return key_; }
    const QString& Name() const { return name_; }
    const QString& Unit() const { return decl_->unit; }
    std::uint32_t IntervalMs() const { return intervalMs_; }

    // A sample at time (no value: a gap mark). Times go forward; an earlier one than the last starts the
    // series afresh. Samples an hour or more older than time go.
    void Append(ReadingTime time, std::optional<double> value);
    // Drops the samples at or before limit.
    void DropThrough(ReadingTime limit);
    void Clear();

    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    // i from 0, the oldest kept.
    const TrendSample& At(std::size_t i) const {
        std::size_t slot = first_ + i;
        if (slot >= capacity_) slot -= capacity_;
        return ring_[slot];
    }
    const TrendSample& Last() const { return At(size_ - 1); }
    // f(sample) for the samples from index from up to (not including) to, in their order.
    template <class F>
    void ForEach(std::size_t from, std::size_t to, F&& f) const {
        std::size_t slot = first_ + from;
        if (slot >= capacity_) slot -= capacity_;
        for (std::size_t i = from; i < to; ++i) {
            f(ring_[slot]);
            if (++slot == capacity_) slot = 0;
        }
    }
    // f(begin, end) for the samples from index from up to (not including) to as at most two runs of
    // adjacent samples, in their order: loops over plain arrays that the compiler keeps in registers.
    template <class F>
    void ForEachRun(std::size_t from, std::size_t to, F&& f) const {
        if (from >= to) return;
        std::size_t slot = first_ + from;
        if (slot >= capacity_) slot -= capacity_;
        const std::size_t count = to - from;
        const std::size_t head = std::min(count, capacity_ - slot);
        f(ring_.get() + slot, ring_.get() + slot + head);
        if (head < count) f(ring_.get(), ring_.get() + (count - head));
    }
    // Index of the first sample at or after time (Size() when none).
    std::size_t FirstAtOrAfter(ReadingTime time) const;
    // The value the reading had at time: the last sample at or before it, unless that is a gap mark or
    // older than a gap.
    std::optional<double> ValueAt(ReadingTime time) const;

    // How long after a value the next may come before the line breaks: twice the usual spacing of the
    // samples (the median of the latest ones), never less than twice the poll interval.
    ReadingTime GapMs() const;

  private:
    void Push(ReadingTime time, double value);
    void NoteSpacing(ReadingTime spacing);

    const ReadingDecl* decl_;
    std::uint32_t instance_;
    QString key_;
    QString name_;
    std::uint32_t intervalMs_;
    std::size_t capacity_;
    std::unique_ptr<TrendSample[]> ring_;  // pages are touched as samples come
    std::size_t first_ = 0;
    std::size_t size_ = 0;
    std::optional<ReadingTime> lastValueTime_;  // the latest value not followed by a gap mark
    static constexpr std::size_t kSpacings = 9;
    std::array<ReadingTime, kSpacings> spacings_{};  // the latest spacings between values, a ring
    std::size_t spacingCount_ = 0;
    std::size_t spacingNext_ = 0;
    ReadingTime gapMs_;
};

// Samples an hour of a reading polled every intervalMs needs, with room for a gap mark every eighth.
std::size_t TrendCapacity(std::uint32_t intervalMs);
