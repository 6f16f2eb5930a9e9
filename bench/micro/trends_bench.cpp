// The trend chart's cost: one repaint of a chart with 8 series of an hour each at four samples a second
// (14,400 points), 1,000 pixels wide, as the widget paints it (layout, decimation, axes, lines, legend);
// the store taking a view of every numeric reading, as each applied view is handed to it, and what an hour
// of all of them holds.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "base/decoded_view.h"
#include "groups/all/all_groups.h"
#include "groups/inputs/inputs_readings.h"
#include "trends/chart_geometry.h"
#include "trends/series_colours.h"
#include "trends/trend_chart.h"
#include "trends/trend_store.h"

namespace {

constexpr ReadingTime kStart = 1765872000000;

// An hour of the inputs' eight numbers at 250 ms: slow waves with noise, so that every pixel column has
// its own least and greatest value.
void FillHour(TrendStore& store) {
    const inputs::ReadingSet& r = inputs::Readings();
    std::uint32_t noise = 12345;
    auto next = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) - 0.5;
    };
    for (int i = 0; i < 14400; ++i) {
        const double wave = std::sin(i / 700.0);
        DecodedView view;
        view.Read(r.supplyVolts, 27.9 + 0.3 * wave + 0.05 * next(), QString());
        view.Read(r.supplyRaw, 797 + 8 * wave + 2 * next(), QString());
        view.Read(r.backupVolts, 4.05 + 0.02 * next(), QString());
        view.Read(r.backupRaw, 610 + 3 * next(), QString());
        for (std::uint32_t n = 1; n <= 2; ++n) {
            view.Read(r.analogVolts, n, 1.0 + 0.2 * n + 0.1 * wave + 0.01 * next(), QString());
            view.Read(r.analogRaw, n, 310 + 25 * wave + 3 * next(), QString());
        }
        store.Applied(view, kStart + i * 250);
    }
}

void TrendChartRepaint(benchmark::State& state) {
    TrendStore store;
    FillHour(store);
    TrendChart chart(store);
    chart.resize(1000, 500);
    chart.SetSpanMs(kTrendHistoryMs);
    std::vector<ChartSeries> shown;
    std::vector<QColor> colours;
    for (const auto& series : store.Series()) {
        colours.push_back(NextSeriesColour(colours));
        shown.push_back({series->Key(), colours.back()});
    }
    chart.SetSeries(shown);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    std::size_t points = 0;
    for (const auto& series : store.Series()) points += series->Size();
    for (auto _ : state) {
        QPainter painter(&image);
        chart.PaintTo(painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["series"] = static_cast<double>(shown.size());
    state.counters["points"] = static_cast<double>(points);
    state.counters["width_px"] = chart.width();
}
BENCHMARK(TrendChartRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The decimation alone: the eight series' hour to 1,000 pixel columns.
void TrendDecimate(benchmark::State& state) {
    TrendStore store;
    FillHour(store);
    const ReadingTime end = *store.Newest();
    const TimeMap time{end - kTrendHistoryMs, end, 60, 1000};
    for (auto _ : state) {
        for (const auto& series : store.Series()) benchmark::DoNotOptimize(DecimateSeries(*series, time));
    }
}
BENCHMARK(TrendDecimate)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A view with every numeric reading the tabs declare: each numbered instance, and of the CAN lists' rows
// (dynamic) two fuel levels and the loads of 4 axles of 2 wheel columns.
DecodedView EveryNumber(double value) {
    DecodedView view;
    for (const ReadingTab& tab : AllReadings()) {
        for (const ReadingDecl* decl : tab.readings) {
            if (decl->kind != ReadingKind::Number) continue;
            if (decl->Numbered()) {
                for (int n = 1; n <= decl->count; ++n)
                    view.Read(*decl, static_cast<std::uint32_t>(n), value, {});
            } else if (decl->Dynamic()) {
                const int rows = decl->key.contains(QStringLiteral("axle")) ? 8 : 2;
                for (int n = 0; n < rows; ++n)
                    view.Read(*decl, 0x100u + static_cast<std::uint32_t>(n), value, {});
            } else {
                view.Read(*decl, value, {});
            }
        }
    }
    return view;
}

// One applied view of every numeric reading into a store already holding their hour; the counters give
// the series and the bytes their rings take once full (each sized for an hour at its group's poll rate).
void TrendStoreApplied(benchmark::State& state) {
    TrendStore store;
    ReadingTime time = kStart;
    // An hour at the inputs' rate fills every ring: the slower groups' rings are smaller.
    for (int i = 0; i < 14400; ++i, time += 250) store.Applied(EveryNumber(i % 100), time);
    const DecodedView view = EveryNumber(42);
    for (auto _ : state) {
        store.Applied(view, time);
        time += 250;
    }
    std::size_t bytes = 0, samples = 0;
    for (const auto& series : store.Series()) {
        bytes += series->Capacity() * sizeof(TrendSample);
        samples += series->Size();
    }
    state.counters["series"] = static_cast<double>(store.Series().size());
    state.counters["ring_mib"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(TrendStoreApplied)->Unit(benchmark::kMicrosecond);

}  // namespace
