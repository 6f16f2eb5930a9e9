#include "trends/trend_chart.h"

#include <QDateTime>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "trends/trend_store.h"

TrendChart::TrendChart(const TrendStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("TrendChart"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the chart fills every pixel: nothing beneath is painted
    setMinimumSize(320, 200);
    repaintTimer_.setSingleShot(true);
    connect(&repaintTimer_, &QTimer::timeout, this, [this] {
        if (pending_) RepaintNow();
    });
}

void TrendChart::SetSeries(std::vector<ChartSeries> series) {
    series_ = std::move(series);
    RequestRepaint();
}

void TrendChart::SetSpanMs(ReadingTime span) {
    span_ = std::clamp<ReadingTime>(span, 1000, kTrendHistoryMs);
    if (paused_) pausedEnd_ = ClampedEnd(pausedEnd_);
    RequestRepaint();
}

void TrendChart::SetPaused(bool paused) {
    if (paused == paused_) return;
    if (paused) pausedEnd_ = Newest();
    paused_ = paused;
    RequestRepaint();
    emit pausedChanged(paused_);
}

ReadingTime TrendChart::Newest() const {
    // Before any data the chart shows the window up to now.
    return store_.Newest().value_or(QDateTime::currentMSecsSinceEpoch());
}

ReadingTime TrendChart::ClampedEnd(ReadingTime end) const {
    const ReadingTime newest = Newest();
    const ReadingTime earliest = std::min(newest, newest - kTrendHistoryMs + span_);
    return std::clamp(end, earliest, newest);
}

void TrendChart::ScrollBy(ReadingTime ms) {
    const ReadingTime from = ViewEnd();
    SetPaused(true);
    pausedEnd_ = ClampedEnd(from + ms);
    RequestRepaint();
}

ReadingTime TrendChart::ViewEnd() const {
    return paused_ ? pausedEnd_ : Newest();
}

void TrendChart::DataChanged() {
    if (!paused_) {
        // New data moves a long window by less than a pixel: it is drawn when the window has moved a pixel,
        // or within a second.
        const double msPerPixel = static_cast<double>(span_) / std::max(1, width());
        const bool moved = static_cast<double>(ViewEnd() - paintedEnd_) >= msPerPixel;
        RequestRepaint(
            moved ? kRepaintSpacingMs
                  : std::clamp(static_cast<int>(msPerPixel), kRepaintSpacingMs, kDataRepaintSpacingMs));
        return;
    }
    // Paused, new data lands beyond the right edge and changes nothing shown, unless the history was
    // forgotten (a recording seeked) or the data fell inside the window.
    const std::optional<ReadingTime> newest = store_.Newest();
    if (!newest || *newest <= pausedEnd_) {
        pausedEnd_ = ClampedEnd(pausedEnd_);
        RequestRepaint();
    }
}

void TrendChart::RequestRepaint(int spacingMs) {
    pending_ = true;
    if (!isVisible()) return;
    const qint64 since = sincePaint_.isValid() ? sincePaint_.elapsed() : spacingMs;
    const qint64 wait = std::max<qint64>(0, spacingMs - since);
    if (wait == 0) {
        RepaintNow();
    } else if (!repaintTimer_.isActive() || repaintTimer_.remainingTime() > wait) {
        repaintTimer_.start(static_cast<int>(wait));
    }
}

void TrendChart::RepaintNow() {
    pending_ = false;
    repaintTimer_.stop();
    sincePaint_.start();
    paintedEnd_ = ViewEnd();
    update();
}

ChartFrame TrendChart::Frame() const {
    const ReadingTime end = ViewEnd();
    const ReadingTime offset =
        static_cast<ReadingTime>(QDateTime::fromMSecsSinceEpoch(end).offsetFromUtc()) * 1000;
    return LayoutChart(store_, series_, QSizeF(size()), end - span_, end, QFontMetricsF(font()), offset);
}

void TrendChart::PaintTo(QPainter& painter) const {
    painter.setFont(font());
    ChartLook look{palette(), devicePixelRatioF(), cursorX_, paused_};
    PaintChart(painter, Frame(), look);
}

void TrendChart::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter painter(this);
    PaintTo(painter);
}

void TrendChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pending_ = false;  // a resize paints anyway
}

void TrendChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    pending_ = false;  // being shown paints anyway
}

void TrendChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Its texts (legend, units, the cursor's box) are drawn in the language in use.
    if (event->type() == QEvent::LanguageChange) RepaintNow();
}

void TrendChart::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (dragFrom_) {
        const ChartFrame frame = Frame();
        const double msPerPixel = static_cast<double>(span_) / frame.time.width;
        const auto moved = static_cast<ReadingTime>((at.x() - dragFrom_->x()) * msPerPixel);
        SetPaused(true);
        pausedEnd_ = ClampedEnd(dragEnd_ - moved);  // dragged right: earlier times come in from the left
    }
    cursorX_ = at.x();
    RequestRepaint();
}

void TrendChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragFrom_ = event->position();
    dragEnd_ = ViewEnd();
}

void TrendChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
}

void TrendChart::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!cursorX_) return;
    cursorX_.reset();
    RequestRepaint();
}

void TrendChart::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (steps == 0) return;
    // A notch away from the user (up) goes back a tenth of the window.
    ScrollBy(-static_cast<ReadingTime>(steps) * span_ / 1200);
    event->accept();
}
