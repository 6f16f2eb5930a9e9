/*
 * Keeps one TrendSeries per numeric reading and instance, created at its first value and found
 * both by declaration and instance and by key text. Applied adds every reading of a decoded view
 * at one time. The changed_ callback runs only when some series took a sample or was created, or
 * when history is reset. Each series' ring is sized from its group's poll interval, which is
 * chosen by the first dot-separated part of its key.
 */
#include "trends/trend_store.h"

#include "poll/poll_intervals.h"

namespace {

bool Kept(const Reading& reading) {
    return reading.decl && reading.decl->kind == ReadingKind::Number;
}

}  // namespace

std::uint32_t TrendIntervalMs(const QString& key) {
    using namespace poll_intervals;
    // For example, lls.1.level gives group lls and kLlsMs.
    const QString group = key.section(QLatin1Char('.'), 0, 0);
    if (group == QLatin1String("counters")) return kCountersMs;
    if (group == QLatin1String("lls")) return kLlsMs;
    if (group == QLatin1String("onewire")) return kTemperaturesMs;
    if (group == QLatin1String("gps")) return kGpsMs;
    if (group == QLatin1String("can")) return kCanMs;
    return kInputsMs;  // the inputs, and the fastest for a group not named here
}

void TrendStore::Applied(const DecodedView& view, ReadingTime time) {
    // A time earlier than the newest seen clears every series before this view is added, so the
    // samples stay in time order.
    if (newest_ && time < *newest_) ResetHistory();
    const std::uint64_t before = revision_;
    const std::size_t seriesBefore = series_.size();
    for (const Reading& reading : view.readings) Add(reading, time);
    // When no sample was appended, newest_ does not advance and no callback runs.
    if (revision_ == before && series_.size() == seriesBefore) return;
    newest_ = newest_ ? std::max(*newest_, time) : time;
    // Series that had nothing for an hour keep nothing older than the others.
    for (const auto& series : series_) series->DropThrough(*newest_ - kTrendHistoryMs);
    Changed();
}

void TrendStore::Add(const Reading& reading, ReadingTime time) {
    if (!Kept(reading)) return;
    // A value finds or creates its series. A missing value reaches only a series that already
    // exists, where Append may add a gap mark.
    TrendSeries* series = reading.value ? SeriesOf(reading) : nullptr;
    if (!series) {
        const auto it = byReading_.find({reading.decl, reading.instance});
        if (it == byReading_.end()) return;  // a gap of a reading never seen: nothing to break
        series = it->second;
    }
    series->Append(time, reading.value);
    ++revision_;
}

TrendSeries* TrendStore::SeriesOf(const Reading& reading) {
    const auto key = std::make_pair(reading.decl, reading.instance);
    const auto it = byReading_.find(key);
    if (it != byReading_.end()) return it->second;
    const QString text = reading.decl->Key(reading.instance);
    // The maps hold raw pointers into series_, which owns each series. ResetHistory empties the
    // series but does not remove them.
    auto series = std::make_unique<TrendSeries>(*reading.decl, reading.instance, TrendIntervalMs(text));
    TrendSeries* raw = series.get();
    series_.push_back(std::move(series));
    byReading_.emplace(key, raw);
    byKey_.emplace(text, raw);
    return raw;
}

void TrendStore::ResetHistory() {
    for (const auto& series : series_) series->Clear();
    newest_.reset();
    ++revision_;
    Changed();
}

const TrendSeries* TrendStore::Find(const QString& key) const {
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

// This is the start of the kept hour, counted back from the newest time, not the earliest sample
// actually held. It is empty before any value arrives.
std::optional<ReadingTime> TrendStore::Oldest() const {
    if (!newest_) return std::nullopt;
    return *newest_ - kTrendHistoryMs;
}

void TrendStore::Changed() {
    // Without a callback set, changes go unreported.
    if (changed_) changed_();
}
