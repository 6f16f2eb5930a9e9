#include "ui/lit_indicators.h"

#include <QTabWidget>
#include <algorithm>

#include "ui/containers.h"

namespace {

// The widget whose ContainerChildren list widget: its parent, or for a tab sheet the page control that
// keeps it in an inner stack; nullptr when no walk lists it.
const QWidget* WalkParent(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (parent == nullptr) return nullptr;
    if (auto* tabs = qobject_cast<const QTabWidget*>(parent->parentWidget())) {
        if (tabs->indexOf(const_cast<QWidget*>(widget)) >= 0) return tabs;
    }
    if (qobject_cast<const QTabWidget*>(parent)) return nullptr;  // its tab bar or a corner: not a page
    return parent;
}

}  // namespace

bool ReachedByFadeWalk(const QWidget* widget, const QWidget* root) {
    for (const QWidget* parent = WalkParent(widget); parent != nullptr; parent = WalkParent(parent)) {
        if (parent == root) return true;
        if (ContainerKindOf(parent) == ContainerKind::None) return false;
    }
    return false;
}

void LitIndicators::Add(PollIndicator* indicator) {
    if (indicator == nullptr) return;
    if (std::find(lit_.begin(), lit_.end(), indicator) == lit_.end()) lit_.emplace_back(indicator);
}

std::optional<std::uint32_t> LitIndicators::Fade(QWidget* root, std::uint32_t now) {
    std::optional<std::uint32_t> next;
    std::erase_if(lit_, [&](const QPointer<PollIndicator>& indicator) {
        if (indicator.isNull() || !indicator->lit()) return true;  // gone, or darkened by a reset
        // One the walk would not reach stays lit, as it would there; kept in case it is moved within reach.
        if (indicator->metaObject() != &PollIndicator::staticMetaObject ||
            !ReachedByFadeWalk(indicator, root))
            return false;
        const std::optional<std::uint32_t> left = FadeIfDue(*indicator, now);
        next = SoonerFade(next, left);
        return !left;
    });
    return next;
}
