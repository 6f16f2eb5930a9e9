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
#include "base/reading_listener.h"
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

// Display routines' output goes straight to the widgets; then each applied view goes to the listeners with
// its time (base/reading_listener.h says what they may rely on). The time is the moment the view is handed
// over, taken before it is applied: a display routine runs while the poll thread waits, right after the
// step accepted its reply (for the 1-Wire temperatures, after the last sensor's), so that is the reply's
// time within the hand-over. Playback sets a source that gives the recording's time instead.
class WindowDisplay : public DisplaySink {
  public:
    WindowDisplay(QWidget* root, const Clock& clock) : applier_(root, clock), screen_(applier_) {}
    const ScreenReader& screen() const override { return screen_; }
    void Show(const DecodedView& view) override;
    ViewApplier& Applier() { return applier_; }

    ReadingListeners& Listeners() { return listeners_; }
    // Where the views' time comes from; an empty source is the system's wall clock again.
    void SetTimeSource(ReadingTimeSource source) { timeSource_ = std::move(source); }

  private:
    ViewApplier applier_;
    WindowScreen screen_;
    ReadingListeners listeners_;
    ReadingTimeSource timeSource_;
};
