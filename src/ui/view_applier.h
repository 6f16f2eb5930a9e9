#pragma once
// The one place that writes a decoded view to the window's widgets (window's thread only). The controls
// under the root are indexed by name in one walk at first use; a name is searched for again only when its
// control has gone, and a name that is not there is searched for once. The rows of each report list are
// indexed by caption.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/clock.h"
#include "base/decoded_view.h"
#include "base/screen.h"
#include "ui/list_row_index.h"

class QTreeWidget;

class ViewApplier {
  public:
    // root: the container the names are searched under (FindControl); clock: stamps lit indicators.
    ViewApplier(QWidget* root, const Clock& clock);

    void Apply(const DecodedView& view);

    // The control of that name under the root, or nullptr.
    QWidget* Find(const QString& name);

  private:
    void ApplyControl(const ControlView& control);
    void ApplyRow(const RowView& row);
    void ApplySort(const SortView& sort);
    ListRowIndex& RowsOf(QTreeWidget* list);

    QWidget* root_;
    const Clock& clock_;
    struct Resolved {
        QPointer<QWidget> widget;
        bool found = false;  // false: the name was looked for and is not there
    };
    bool indexed_ = false;
    QHash<QString, Resolved> found_;
    QHash<QTreeWidget*, QPointer<ListRowIndex>> rowIndexes_;  // each goes with its list
};

// The window's screen as display routines read it.
class WindowScreen : public ScreenReader {
  public:
    explicit WindowScreen(ViewApplier& applier) : applier_(applier) {}
    QString Text(const QString& control) const override;
    QStringList ListKeys(const QString& list) const override;

  private:
    ViewApplier& applier_;
};

// Display routines' output goes straight to the widgets.
class WindowDisplay : public DisplaySink {
  public:
    WindowDisplay(QWidget* root, const Clock& clock) : applier_(root, clock), screen_(applier_) {}
    const ScreenReader& screen() const override { return screen_; }
    void Show(const DecodedView& view) override { applier_.Apply(view); }
    ViewApplier& Applier() { return applier_; }

  private:
    ViewApplier applier_;
    WindowScreen screen_;
};
