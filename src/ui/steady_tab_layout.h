#pragma once
// A page control lays itself out again, and repaints all of itself, whenever anything inside its pages asks
// for a new layout: every label whose text changes width does. This filter lets such a request through only
// when the tab bar or a corner widget has changed size; otherwise the page control only passes its own size
// hint on to its parent. The pages lay themselves out as before.

#include <QObject>
#include <QSize>
#include <array>

class QTabWidget;

class SteadyTabLayout : public QObject {
  public:
    // Installs a filter owned by tabs.
    static void Install(QTabWidget* tabs);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit SteadyTabLayout(QObject* parent) : QObject(parent) {}
    using Hints = std::array<QSize, 4>;
    static Hints HintsOf(QTabWidget* tabs);

    Hints last_{};
    bool seen_ = false;
};
