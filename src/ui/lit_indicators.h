#pragma once
// The indicators a window has seen light. A fade looks at these alone instead of walking every panel of
// every tab, and fades exactly those that FadeIndicators(root, now) would.

#include <QPointer>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/poll_indicator.h"

class LitIndicators {
  public:
    void Add(PollIndicator* indicator);

    // As FadeIndicators(root, now) for a root that is the page control or one of the other containers:
    // darkens those due and returns the milliseconds until the next of those still lit is due.
    std::optional<std::uint32_t> Fade(QWidget* root, std::uint32_t now);

  private:
    std::vector<QPointer<PollIndicator>> lit_;
};

// Whether the walk of FadeIndicators(root) reaches widget: through the four container classes only, by
// exact class, and into a page control's tab sheets only.
bool ReachedByFadeWalk(const QWidget* widget, const QWidget* root);
