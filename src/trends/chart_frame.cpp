/*
 * Lays out and paints the trends chart. LayoutChart finds the wanted series in the store, asks
 * PlanPlots which plot and side each unit goes on, and places the legend rows. It then stacks the
 * plots below them, with value scales and margins wide enough for every axis label, and maps the
 * time span onto the shared width. PaintChart draws such a frame: background, grid and axis
 * labels, each series' lines clipped to its plot, the legend, a pause mark and, on top, the cursor
 * with its readout.
 */
#include "trends/chart_frame.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "trends/trend_store.h"

namespace {

// Layout constants in pixels: the outer padding, the legend swatch size, the gap between stacked
// plots and the tick length beside and below the axes.
constexpr double kPad = 6;
constexpr double kSwatch = 12;
constexpr double kPlotGap = 10;
constexpr double kTickLength = 4;

// Formats in local time, which is QDateTime's default for fromMSecsSinceEpoch, with seconds only
// when the time scale asks for them.
QString TimeText(ReadingTime time, bool seconds) {
    return QDateTime::fromMSecsSinceEpoch(time).toString(seconds ? QStringLiteral("HH:mm:ss")
                                                                 : QStringLiteral("HH:mm"));
}

// unit: as declared; the axis says it in the language in use.
QString AxisText(double value, int decimals, const QString& unit) {
    const QString number = TickText(value, decimals);
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + Translated(unit);
}

// Takes the widest label among the ticks, so that the margin fits every label of every plot.
double AxisWidth(const ValueScale& scale, const QString& unit, const QFontMetricsF& metrics) {
    double width = 0;
    for (const double tick : scale.ticks)
        width = std::max(width, metrics.horizontalAdvance(AxisText(tick, scale.decimals, unit)));
    return width;
}

// The scale of one unit of a plot: the values its series show, round numbers around them.
ValueScale UnitScale(const ChartFrame& frame, std::size_t plot, bool right, ReadingTime start,
                     ReadingTime end, int maxTicks) {
    // The range spans every series on this plot and side that has a visible range between start
    // and end. When none has, the scale falls back to 0 to 1 so the axis still gets ticks.
    std::optional<ValueRange> range;
    for (std::size_t i = 0; i < frame.series.size(); ++i) {
        if (frame.places[i].plot != plot || frame.places[i].right != right) continue;
        const auto shown = VisibleRange(*frame.series[i], start, end);
        if (!shown) continue;
        if (!range) {
            range = shown;
        } else {
            range->min = std::min(range->min, shown->min);
            range->max = std::max(range->max, shown->max);
        }
    }
    return range ? NiceValueScale(range->min, range->max, maxTicks) : NiceValueScale(0, 1, maxTicks);
}

}  // namespace

QString ValueText(double value) {
    // Keeps three decimals, then drops trailing zeros and a bare point: 2.5 gives "2.5" and 3
    // gives "3", while -0.0004 rounds to "-0.000", trims to "-0" and becomes "0".
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QStringList CursorReadout(const ChartFrame& frame, ReadingTime time) {
    // The first line is the time, followed by one line per series in frame.series order, which
    // PaintCursor relies on to pair line i with colour i-1. A series with no value at that time
    // shows a dash.
    QStringList lines{QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("HH:mm:ss"))};
    for (const TrendSeries* series : frame.series) {
        const auto value = series->ValueAt(time);
        QString text = Translated(series->Name()) + QStringLiteral(": ");
        if (!value)
            text += QStringLiteral("—");
        else if (series->Unit().isEmpty())
            text += ValueText(*value);
        else
            text += ValueText(*value) + QLatin1Char(' ') + Translated(series->Unit());
        lines << text;
    }
    return lines;
}

QString ReadingCaption(const QString& name, const QString& unit) {
    // The unit, when present, follows a comma, and both are translated.
    return unit.isEmpty() ? Translated(name) : Translated(name) + QStringLiteral(", ") + Translated(unit);
}

QString SeriesCaption(const TrendSeries& series) {
    return ReadingCaption(series.Name(), series.Unit());
}

ChartFrame LayoutChart(const TrendStore& store, const std::vector<ChartSeries>& shown, QSizeF size,
                       ReadingTime start, ReadingTime end, const QFontMetricsF& metrics,
                       ReadingTime utcOffsetMs) {
    ChartFrame frame;
    frame.size = size;
    frame.textHeight = metrics.height();
    std::vector<QString> units;
    // A wanted key missing from the store is dropped. series, colours and units are pushed
    // together, so index i names the same series in each, and places from PlanPlots is indexed the
    // same way.
    for (const ChartSeries& wanted : shown) {
        const TrendSeries* series = store.Find(wanted.key);
        if (!series) continue;
        frame.series.push_back(series);
        frame.colours.push_back(wanted.colour);
        units.push_back(series->Unit());
    }
    const ChartPlan plan = PlanPlots(units);
    frame.places = plan.places;

    // The legend: a swatch and a caption per series, in rows as wide as the chart.
    double x = kPad, y = kPad;
    // A caption wraps to a new row when it would pass the right padding, but never when it is
    // first in its row, so a caption wider than the chart sits alone. In a 300-wide chart, items
    // 120 wide start at x 6 and 140; a third would start at 274, end at 394, which is past 294,
    // and wrap.
    for (std::size_t i = 0; i < frame.series.size(); ++i) {
        const QString text = SeriesCaption(*frame.series[i]);
        const double width = kSwatch + 4 + metrics.horizontalAdvance(text);
        if (x > kPad && x + width > size.width() - kPad) {
            x = kPad;
            y += frame.textHeight + 2;
        }
        const double middle = y + frame.textHeight / 2;
        frame.legend.push_back({QRectF(x, middle - kSwatch / 2 + 1, kSwatch, kSwatch - 2),
                                QPointF(x + kSwatch + 4, y + metrics.ascent()), text, frame.colours[i]});
        x += width + 14;
    }
    // Plots start below the last legend row, or at the padding when there is no legend.
    const double top = frame.legend.empty() ? kPad : y + frame.textHeight + kPad;

    // Plots one above the other, sharing the time axis under the last one.
    const std::size_t plots = std::max<std::size_t>(plan.plots.size(), 1);
    const double bottom = size.height() - frame.textHeight - kPad - kTickLength;
    // With height 400, text height 16, one legend row and two plots: bottom is 374, top is 28 and
    // each plot is (374 - 28 - 10) / 2 = 168 high. 168 / 35.2 then gives 4 value ticks, within the
    // clamp of 2 to 10.
    const double plotHeight = std::max(
        10.0, (bottom - top - kPlotGap * static_cast<double>(plots - 1)) / static_cast<double>(plots));
    const int valueTicks = std::clamp(static_cast<int>(plotHeight / (2.2 * frame.textHeight)), 2, 10);
    double leftWidth = 0, rightWidth = 0;
    for (std::size_t p = 0; p < plots; ++p) {
        PlotFrame plot;
        // A plot that the plan does not describe gets no units.
        if (p < plan.plots.size()) {
            plot.leftUnit = plan.plots[p].leftUnit;
            plot.rightUnit = plan.plots[p].rightUnit;
        }
        // Margins take the widest label over all plots, so every plot shares the same left and
        // right edges.
        plot.left = UnitScale(frame, p, false, start, end, valueTicks);
        leftWidth = std::max(leftWidth, AxisWidth(plot.left, plot.leftUnit, metrics));
        // A right scale exists only for a plot with a right unit, and PaintSeries dereferences it
        // for any series placed on the right.
        if (plot.rightUnit) {
            plot.right = UnitScale(frame, p, true, start, end, valueTicks);
            rightWidth = std::max(rightWidth, AxisWidth(*plot.right, *plot.rightUnit, metrics));
        }
        const double plotTop = top + static_cast<double>(p) * (plotHeight + kPlotGap);
        // The rectangle's horizontal extent is set after the loop, once the margins are known.
        plot.rect = QRectF(0, plotTop, 0, plotHeight);
        frame.plots.push_back(plot);
    }
    // Room for the time labels' halves at the edges too.
    const double halfTime = metrics.horizontalAdvance(QStringLiteral("00:00:00")) / 2;
    // Each margin is at least half a time label wide, so the first and last time labels fit at the
    // edges. The right margin grows for axis labels only when some plot has a right axis.
    const double left = std::max(kPad + leftWidth + kTickLength + 2, halfTime + 2);
    const double right = std::max(rightWidth > 0 ? kPad + rightWidth + kTickLength + 2 : kPad, halfTime + 2);
    // The plot width never goes below 10, even in a very narrow chart.
    const double width = std::max(10.0, size.width() - left - right);
    for (PlotFrame& plot : frame.plots) {
        plot.rect.setLeft(left);
        plot.rect.setWidth(width);
    }
    // The end is kept at least one ms past the start, so the time map never has a zero span.
    frame.time = TimeMap{start, std::max(end, start + 1), left, width};
    const int timeTicks =
        std::max(1, static_cast<int>(width / (metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 24)));
    frame.timeScale = NiceTimeScale(start, end, timeTicks, utcOffsetMs);
    return frame;
}

namespace {

// The middle of the device pixel a line at v falls on, so that a line one device pixel wide is crisp.
double Crisp(double v, double ratio) {
    // At ratio 2, v 10.3 gives floor(20.6) = 20, and 20.5 / 2 = 10.25 is the centre of device
    // pixel 20.
    return (std::floor(v * ratio) + 0.5) / ratio;
}

void PaintAxes(QPainter& painter, const ChartFrame& frame, const ChartLook& look) {
    const QColor grid = look.palette.color(QPalette::Mid).lighter(150);
    const QColor text = look.palette.color(QPalette::Text);
    // A pen of width 0 is cosmetic in Qt, one device pixel wide at any scale.
    QPen gridPen(grid, 0);
    QPen framePen(look.palette.color(QPalette::Mid), 0);
    const double ratio = look.pixelRatio;
    for (const PlotFrame& plot : frame.plots) {
        const QRectF& r = plot.rect;
        painter.setPen(gridPen);
        // Grid lines follow the left scale only; a right scale's ticks get labels but no grid
        // lines.
        const ValueMap leftMap{plot.left.low, plot.left.high, r.top(), r.height()};
        for (const double tick : plot.left.ticks) {
            const double y = Crisp(leftMap.Y(tick), ratio);
            painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
        for (const ReadingTime tick : frame.timeScale.ticks) {
            const double x = Crisp(frame.time.X(tick), ratio);
            painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
        painter.setPen(framePen);
        // The border is drawn after the grid so that it lies on top.
        painter.drawRect(QRectF(QPointF(Crisp(r.left(), ratio), Crisp(r.top(), ratio)),
                                QPointF(Crisp(r.right(), ratio), Crisp(r.bottom(), ratio))));
        painter.setPen(text);
        const double half = frame.textHeight / 2;
        for (const double tick : plot.left.ticks) {
            // Labels are not snapped: each is centred vertically on its exact tick position and
            // right-aligned against the tick gap.
            const double y = leftMap.Y(tick);
            const QRectF box(0, y - half, r.left() - kTickLength - 2, frame.textHeight);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter,
                             AxisText(tick, plot.left.decimals, plot.leftUnit));
        }
        if (plot.right) {
            const ValueMap rightMap{plot.right->low, plot.right->high, r.top(), r.height()};
            for (const double tick : plot.right->ticks) {
                const double y = rightMap.Y(tick);
                // A right label may take the width from the tick gap to the chart's edge.
                const QRectF box(r.right() + kTickLength + 2, y - half, frame.size.width() - r.right(),
                                 frame.textHeight);
                painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                                 AxisText(tick, plot.right->decimals, *plot.rightUnit));
            }
        }
    }
    // Time labels go under the last plot only, in 120-pixel boxes centred on each tick.
    if (frame.plots.empty()) return;
    const QRectF& last = frame.plots.back().rect;
    for (const ReadingTime tick : frame.timeScale.ticks) {
        const double x = frame.time.X(tick);
        const QRectF box(x - 60, last.bottom() + kTickLength, 120, frame.textHeight);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, TimeText(tick, frame.timeScale.showSeconds));
    }
}

void PaintSeries(QPainter& painter, const ChartFrame& frame, const ChartLook& look) {
    // Antialiasing is on only while the series are drawn.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < frame.series.size(); ++i) {
        const PlotFrame& plot = frame.plots[frame.places[i].plot];
        const ValueScale& scale = frame.places[i].right ? *plot.right : plot.left;
        const ValueMap values{scale.low, scale.high, plot.rect.top(), plot.rect.height()};
        painter.save();
        // save and restore keep the clip to this series. The clip is one pixel wider on each side,
        // so a line along the plot border is not cut.
        painter.setClipRect(plot.rect.adjusted(-1, -1, 1, 1));
        // One pixel, cosmetic: drawn by the fast path for thin lines (a wider pen is stroked as a path, some
        // fifty times slower for an hour's noisy line).
        QPen pen(frame.colours[i], 1.0);
        pen.setCosmetic(true);
        painter.setPen(pen);
        // The brush fills the dot drawn for a single value.
        painter.setBrush(frame.colours[i]);
        const Trace trace = DecimateSeries(*frame.series[i], frame.time, look.pixelRatio);
        for (const QPolygonF& line : TraceLines(trace, frame.time, values, look.pixelRatio)) {
            if (line.size() == 1)
                painter.drawEllipse(line.front(), 1.5, 1.5);  // a value alone between two gaps
            else
                painter.drawPolyline(line);
        }
        painter.restore();
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void PaintLegend(QPainter& painter, const ChartFrame& frame, const ChartLook& look) {
    for (const LegendItem& item : frame.legend) {
        painter.fillRect(item.swatch, item.colour);
        painter.setPen(look.palette.color(QPalette::Text));
        painter.drawText(item.textAt, item.text);
    }
}

void PaintCursor(QPainter& painter, const ChartFrame& frame, const ChartLook& look) {
    // Nothing is drawn without a cursor position, or when the cursor lies left or right of the
    // plots.
    if (!look.cursorX || frame.plots.empty()) return;
    const double x = *look.cursorX;
    const QRectF& first = frame.plots.front().rect;
    const QRectF& last = frame.plots.back().rect;
    if (x < first.left() || x > first.right()) return;
    const ReadingTime time = frame.time.TimeAt(x);
    painter.setPen(QPen(look.palette.color(QPalette::Text), 0, Qt::DashLine));
    const double cx = Crisp(x, look.pixelRatio);
    // The dashed line crosses every stacked plot, from the top of the first to the bottom of the
    // last.
    painter.drawLine(QPointF(cx, first.top()), QPointF(cx, last.bottom()));

    // The box: the time, then each series' value at that moment.
    const QFontMetricsF metrics(painter.font());
    const QStringList lines = CursorReadout(frame, time);
    double width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    // Every line gets room for a swatch, though only the series lines draw one.
    width += kSwatch + 4 + 2 * kPad;
    const double height = frame.textHeight * static_cast<double>(lines.size()) + 2 * kPad;
    // The box sits 10 pixels right of the cursor and flips to its left when it would pass the
    // chart's right edge. It never starts left of 0.
    double left = x + 10;
    if (left + width > frame.size.width()) left = x - 10 - width;
    left = std::max(0.0, left);
    const QRectF box(left, first.top() + 4, width, height);
    QColor fill = look.palette.color(QPalette::Base);
    // Alpha 230 of 255 leaves the box nearly opaque, so the plot shows only faintly through it.
    fill.setAlpha(230);
    painter.setPen(QPen(look.palette.color(QPalette::Mid), 0));
    painter.setBrush(fill);
    painter.drawRect(box);
    double y = box.top() + kPad;
    for (int i = 0; i < lines.size(); ++i, y += frame.textHeight) {
        if (i > 0) {
            const QColor colour = frame.colours[static_cast<std::size_t>(i - 1)];
            painter.fillRect(
                QRectF(box.left() + kPad, y + frame.textHeight / 2 - kSwatch / 2 + 1, kSwatch, kSwatch - 2),
                colour);
        }
        painter.setPen(look.palette.color(QPalette::Text));
        painter.drawText(QPointF(box.left() + kPad + (i > 0 ? kSwatch + 4 : 0), y + metrics.ascent()),
                         lines[i]);
    }
}

}  // namespace

void PaintChart(QPainter& painter, const ChartFrame& frame, const ChartLook& look) {
    painter.fillRect(QRectF(QPointF(0, 0), frame.size), look.palette.color(QPalette::Base));
    // With no series only a placeholder text is drawn.
    if (frame.series.empty()) {
        painter.setPen(look.palette.color(QPalette::PlaceholderText));
        painter.drawText(QRectF(QPointF(0, 0), frame.size), Qt::AlignCenter, Translated(kNoSeriesText));
        return;
    }
    // The painting order decides what covers what: series over the grid, the legend over the
    // series and the cursor box over everything.
    PaintAxes(painter, frame, look);
    PaintSeries(painter, frame, look);
    PaintLegend(painter, frame, look);
    // The pause mark sits at the top right of the first plot.
    if (look.paused && !frame.plots.empty()) {
        const QRectF& r = frame.plots.front().rect;
        painter.setPen(look.palette.color(QPalette::Text));
        painter.drawText(r.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop,
                         Translated(Phrase("trends", "Пауза")));
    }
    PaintCursor(painter, frame, look);
}
