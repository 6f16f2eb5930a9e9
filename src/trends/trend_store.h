#pragma once
// The history of every numeric reading the display has shown: fed by the views the window applies (on the
// window's thread, with each view's time), read by the trend window. A series exists once its reading has
// had a value; readings of other kinds (states, events, codes) are not kept.

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/reading_listener.h"
#include "trends/trend_series.h"

class TrendStore : public ReadingListener {
  public:
    TrendStore() = default;
    TrendStore(const TrendStore&) = delete;
    TrendStore& operator=(const TrendStore&) = delete;

    // ReadingListener: keeps the view's numbers; quick, nothing is drawn here. A view earlier than the
    // newest kept (a recording seeked back, the clock set back) starts the history afresh.
    void Applied(const DecodedView& view, ReadingTime time) override;
    void Add(const Reading& reading, ReadingTime time);

    // Forgets every sample, keeping the series (a recording is played from another point).
    void ResetHistory();

    // The series of that key, or nullptr while its reading has had no value.
    const TrendSeries* Find(const QString& key) const;
    // Every series, in the order they appeared.
    const std::vector<std::unique_ptr<TrendSeries>>& Series() const { return series_; }
    // The newest time a view brought, if any since the start or the last reset.
    std::optional<ReadingTime> Newest() const { return newest_; }
    // The earliest time still kept: an hour before the newest.
    std::optional<ReadingTime> Oldest() const;

    // Grows with every view that brought a sample, and with every reset: a chart repaints when it moved.
    std::uint64_t Revision() const { return revision_; }
    // Called after a view that brought samples (or a new series), and after a reset.
    void SetChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  private:
    TrendSeries* SeriesOf(const Reading& reading);
    void Changed();

    struct DeclInstanceHash {
        std::size_t operator()(const std::pair<const ReadingDecl*, std::uint32_t>& key) const {
            return std::hash<const void*>()(key.first) * 31u + key.second;
        }
    };
    std::vector<std::unique_ptr<TrendSeries>> series_;
    std::unordered_map<std::pair<const ReadingDecl*, std::uint32_t>, TrendSeries*, DeclInstanceHash>
        byReading_;
    std::map<QString, TrendSeries*> byKey_;
    std::optional<ReadingTime> newest_;
    std::uint64_t revision_ = 0;
    std::function<void()> changed_;
};

// The least spacing at which the poll cycle asks for the group whose key this is ("inputs.supply.v").
std::uint32_t TrendIntervalMs(const QString& key);
