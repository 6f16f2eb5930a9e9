/*
 * Filters a page control's layout requests. It records the size hints of the tab bar and both
 * corner widgets. When none of them has changed since the last request it saw, it swallows the
 * request and only updates geometry. It lets through the first request and any request after a
 * change.
 */
#include "ui/steady_tab_layout.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

QSize HintOf(const QWidget* widget) {
    return widget && !widget->isHidden() ? widget->sizeHint() : QSize();
}

QSize MinimumHintOf(const QWidget* widget) {
    return widget && !widget->isHidden() ? widget->minimumSizeHint() : QSize();
}

}  // namespace

void SteadyTabLayout::Install(QTabWidget* tabs) {
    if (tabs) tabs->installEventFilter(new SteadyTabLayout(tabs));
}

SteadyTabLayout::Hints SteadyTabLayout::HintsOf(QTabWidget* tabs) {
    return {HintOf(tabs->tabBar()), MinimumHintOf(tabs->tabBar()),
            HintOf(tabs->cornerWidget(Qt::TopLeftCorner)), HintOf(tabs->cornerWidget(Qt::TopRightCorner))};
}

bool SteadyTabLayout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::LayoutRequest) return false;
    auto* tabs = qobject_cast<QTabWidget*>(watched);
    if (!tabs) return false;
    const Hints now = HintsOf(tabs);
    // Returning true consumes the event, so the page control does not lay itself out again.
    if (seen_ && now == last_) {
        // Its pages' stack keeps its place; only the size the page control asks of its parent may change.
        tabs->updateGeometry();
        return true;
    }
    last_ = now;
    seen_ = true;
    return false;
}
