#pragma once
// Where everything of a trend chart goes for one size and one window of time, and the drawing of it.
// Kept apart from the widget so that a picture can be made of it without one (and measured).

#include <QColor>
#include <QFontMetricsF>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "base/phrase.h"
#include "trends/chart_geometry.h"

class QPainter;
class TrendSeries;
class TrendStore;

// A series the chart is asked to show, by key; it is drawn once its reading has had a value.
struct ChartSeries {
    QString key;
    QColor colour;
};

// The units are the declared (Russian) ones; every text is put into the language in use where it is drawn.
struct PlotFrame {
    QRectF rect;
    ValueScale left;
    std::optional<ValueScale> right;
    QString leftUnit;
    std::optional<QString> rightUnit;
};

struct LegendItem {
    QRectF swatch;
    QPointF textAt;  // the base line's left end
    QString text;    // in the language in use
    QColor colour;
};

struct ChartFrame {
    QSizeF size;
    TimeMap time;  // across every plot's width
    TimeScale timeScale;
    std::vector<PlotFrame> plots;
    std::vector<LegendItem> legend;
    // The series drawn (those with a series in the store), their colours and places.
    std::vector<const TrendSeries*> series;
    std::vector<QColor> colours;
    std::vector<SeriesPlace> places;
    double textHeight = 0;
};

// utcOffsetMs: local time minus UTC at the chart's end (round minutes of the clock on the wall).
ChartFrame LayoutChart(const TrendStore& store, const std::vector<ChartSeries>& shown, QSizeF size,
                       ReadingTime start, ReadingTime end, const QFontMetricsF& metrics,
                       ReadingTime utcOffsetMs);

// What the chart says where it has nothing to draw (in Russian; drawn translated).
inline const QString kNoSeriesText = Phrase("trends", "Отметьте показания в списке слева");

struct ChartLook {
    QPalette palette;
    double pixelRatio = 1;          // device pixels per pixel: lines fall on whole device pixels
    std::optional<double> cursorX;  // the vertical cursor, where the mouse is
    bool paused = false;
};
void PaintChart(QPainter& painter, const ChartFrame& frame, const ChartLook& look);

// A value as the cursor's box and the readout show it: at most three decimals, none for a whole number.
QString ValueText(double value);
// What the cursor's box says at time: the time, then each series' name and value ("—" for none), in the
// language in use.
QStringList CursorReadout(const ChartFrame& frame, ReadingTime time);
// A reading's caption, its name and unit ("Напряжение питания, В"), in the language in use. Made of the
// translated name and unit: a name may hold a comma itself, so a finished caption could not be taken apart
// again to be translated.
QString ReadingCaption(const QString& name, const QString& unit);
QString SeriesCaption(const TrendSeries& series);
