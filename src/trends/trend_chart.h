#pragma once
// The trend chart: the series asked for over a window of time (1 to 60 minutes), newest at the right, in
// plots of two units each sharing the time axis, a legend and a cursor that reads every series at the
// mouse. It repaints at most ten times a second, and only when data came or the view moved.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "trends/chart_frame.h"

class TrendStore;

class TrendChart : public QWidget {
    Q_OBJECT
  public:
    // Repaints come at least this far apart; those for new data alone, that moved the window by less than a
    // pixel, at most this far.
    static constexpr int kRepaintSpacingMs = 100;
    static constexpr int kDataRepaintSpacingMs = 1000;

    explicit TrendChart(const TrendStore& store, QWidget* parent = nullptr);

    void SetSeries(std::vector<ChartSeries> series);
    const std::vector<ChartSeries>& Series() const { return series_; }

    void SetSpanMs(ReadingTime span);
    ReadingTime SpanMs() const { return span_; }

    // Paused, the right edge stays where it was while data keeps coming; resumed, it follows the newest.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Moves the window by ms (negative: back) within what is kept, and pauses.
    void ScrollBy(ReadingTime ms);
    // The times at the chart's edges now.
    ReadingTime ViewEnd() const;
    ReadingTime ViewStart() const { return ViewEnd() - span_; }

    // The store has new samples (or forgot them): a repaint, if they show, within kRepaintSpacingMs once they
    // move the window by a pixel, and within kDataRepaintSpacingMs all the same.
    void DataChanged();

    // The layout of the chart as it is drawn at its size now.
    ChartFrame Frame() const;
    // Draws the chart as it is now (tests, benchmarks; the PNG is the widget's own grab).
    void PaintTo(QPainter& painter) const;
    int PaintCount() const { return paints_; }

  signals:
    void pausedChanged(bool paused);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RequestRepaint(int spacingMs = kRepaintSpacingMs);
    void RepaintNow();
    ReadingTime Newest() const;
    ReadingTime ClampedEnd(ReadingTime end) const;

    const TrendStore& store_;
    std::vector<ChartSeries> series_;
    ReadingTime span_ = 5 * 60 * 1000;
    bool paused_ = false;
    ReadingTime pausedEnd_ = 0;
    std::optional<double> cursorX_;
    std::optional<QPointF> dragFrom_;
    ReadingTime dragEnd_ = 0;
    QTimer repaintTimer_;         // single shot: when the pending repaint is due
    ReadingTime paintedEnd_ = 0;  // the right edge at the last repaint
    QElapsedTimer sincePaint_;
    bool pending_ = false;
    int paints_ = 0;
};
