#include "trends/trend_csv.h"

#include <QDateTime>
#include <limits>

#include "base/csv_text.h"
#include "base/phrase.h"
#include "trends/chart_frame.h"
#include "trends/trend_series.h"

QByteArray TrendCsv(const std::vector<const TrendSeries*>& series, ReadingTime start, ReadingTime end) {
    QByteArray csv = CsvField(Translated(Phrase("trends", "Время"))).toUtf8();
    for (const TrendSeries* s : series) csv += ',' + CsvField(SeriesCaption(*s)).toUtf8();
    csv += "\r\n";
    // One cursor per series; each row is the earliest time any of them is at.
    std::vector<std::size_t> next, stop;
    for (const TrendSeries* s : series) {
        next.push_back(s->FirstAtOrAfter(start));
        stop.push_back(s->FirstAtOrAfter(end + 1));
    }
    for (;;) {
        ReadingTime time = std::numeric_limits<ReadingTime>::max();
        for (std::size_t i = 0; i < series.size(); ++i) {
            if (next[i] < stop[i]) time = std::min(time, series[i]->At(next[i]).time);
        }
        if (time == std::numeric_limits<ReadingTime>::max()) break;
        QByteArray row = QDateTime::fromMSecsSinceEpoch(time)
                             .toOffsetFromUtc(QDateTime::fromMSecsSinceEpoch(time).offsetFromUtc())
                             .toString(Qt::ISODateWithMs)
                             .toLatin1();
        bool any = false;
        for (std::size_t i = 0; i < series.size(); ++i) {
            row += ',';
            // Several samples of one series at one moment: the last counts, as the window showed it.
            std::optional<double> value;
            bool here = false;
            while (next[i] < stop[i] && series[i]->At(next[i]).time == time) {
                const TrendSample& sample = series[i]->At(next[i]++);
                here = true;
                value = sample.Gap() ? std::nullopt : std::optional<double>(sample.value);
            }
            if (here && value) {
                row += CsvNumber(*value).toLatin1();
                any = true;
            }
        }
        if (any) csv += row + "\r\n";  // a moment of gap marks alone is no row
    }
    return csv;
}
