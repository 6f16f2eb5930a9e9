/*
 * Paints the indicator squares and drives their flash. Lighting one stamps it, turns it green and
 * synchronously tells its window, so that the window starts its fade timer. FadeIfDue darkens a
 * single square once its flash has run out. FadeIndicators walks containers recursively and merges
 * each child's time left with SoonerFade, so the caller learns when the next fade falls due.
 */
#include "ui/poll_indicator.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

#include "base/clock.h"
#include "ui/containers.h"

PollIndicator::PollIndicator(QWidget* parent, QColor color, std::int32_t designTag)
    : QWidget(parent), brush_(color), designTag_(designTag) {
    setFixedSize(8, 10);
    // It paints every pixel of itself: a flash or a fade repaints the square alone, not the panels and
    // the page control beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PollIndicator::setBrushColor(QColor color) {
    if (brush_ == color) return;
    brush_ = color;
    update();
}

QEvent::Type IndicatorLitEvent() {
    // The function-local static registers the type once, on the first call; every later call and
    // every IndicatorLit share that value.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PollIndicator::light(std::uint32_t stamp) {
    stamp_ = stamp;
    lit_ = true;
    setBrushColor(QColor::fromRgb(kIndicatorLitColor));
    IndicatorLit lit(this);
    // sendEvent is delivered before light returns, so the window already knows the square is lit.
    QCoreApplication::sendEvent(window(), &lit);
}

void PollIndicator::darken() {
    stamp_ = 0;
    lit_ = false;
    setBrushColor(Qt::white);
}

void PollIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the whole rectangle, as WA_OpaquePaintEvent requires, then draws a white cosmetic
    // outline on the last pixel inside each edge.
    painter.fillRect(rect(), brush_);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LightIndicator(QWidget* shape, std::uint32_t stamp) {
    if (auto* indicator = qobject_cast<PollIndicator*>(shape)) indicator->light(stamp);
}

std::optional<std::uint32_t> FadeIfDue(PollIndicator& indicator, std::uint32_t now) {
    if (!indicator.lit()) return std::nullopt;
    const std::uint32_t elapsed = Elapsed(indicator.stamp(), now);
    // Worked example: 40 ms elapsed returns 60 and the square stays green; at 100 ms or more it
    // turns white and yields nullopt.
    if (elapsed < kIndicatorFlashMs) return kIndicatorFlashMs - elapsed;
    indicator.darken();
    return std::nullopt;
}

std::optional<std::uint32_t> SoonerFade(std::optional<std::uint32_t> a, std::optional<std::uint32_t> b) {
    if (a && b) return std::min(*a, *b);
    // With only one side set, that side is the result; when neither is set, the result is nullopt.
    return a ? a : b;
}

std::optional<std::uint32_t> FadeIndicators(QWidget* container, std::uint32_t now) {
    std::optional<std::uint32_t> next;
    for (QWidget* child : ContainerChildren(container)) {
        if (ContainerKindOf(child) != ContainerKind::None) {
            next = SoonerFade(next, FadeIndicators(child, now));
        } else if (child->metaObject() == &PollIndicator::staticMetaObject) {
            next = SoonerFade(next, FadeIfDue(*static_cast<PollIndicator*>(child), now));
        }
    }
    return next;
}
