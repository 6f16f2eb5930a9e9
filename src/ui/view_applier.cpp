/*
 * Writes decoded views to the window's widgets and reads some of them back through one name
 * lookup. Find caches name-to-widget results, and every apply step goes through it. Apply runs the
 * view's parts in a fixed order: controls, cleared lists, rows, sorts, memo lines, red indicators,
 * then lit indicators. WindowScreen reads texts and list keys through the same cache.
 * WindowDisplay applies each view and then hands it to its listeners. Most writes first compare
 * with what is already shown, so a repeated display leaves unchanged widgets alone.
 */
#include "ui/view_applier.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

#include "ui/find_control.h"
#include "ui/poll_indicator.h"
#include "ui/shown_text.h"

namespace {

// Normal has no fixed colour: it is read from the application palette at each call, so it follows
// palette changes.
QColor ColourOf(TextColour colour) {
    switch (colour) {
        case TextColour::Red:
            return Qt::red;
        case TextColour::Green:
            return QColor(0, 128, 0);
        case TextColour::Normal:
            break;
    }
    return QApplication::palette().color(QPalette::WindowText);
}

// Grey maps to the partially checked state, which needs a tristate box; ApplyControl makes the box
// tristate before it sets that state.
Qt::CheckState QtCheck(CheckState state) {
    switch (state) {
        case CheckState::Checked:
            return Qt::Checked;
        case CheckState::Grey:
            return Qt::PartiallyChecked;
        case CheckState::Unchecked:
            break;
    }
    return Qt::Unchecked;
}

// Every display repeats most texts unchanged: setting one again would repaint the control (and, where it is
// see-through, everything beneath it) and lose an edit's cursor or a memo's scroll position.
void SetText(QWidget* widget, const QString& text) {
    // Only labels, line edits and plain-text memos take text; text sent to any other widget type
    // is dropped without notice.
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget)) {
        ShowText(widget, text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        if (SourceText(memo) == text) return;
        // The memo is rebuilt one line per '\n' piece through AppendShownLine, so each line is
        // shown the same way as lines appended later by Apply.
        memo->clear();
        for (const QString& line : text.split(u'\n')) AppendShownLine(memo, line);
    }
}

void SetColour(QWidget* widget, TextColour colour) {
    QPalette palette = widget->palette();
    const QColor value = ColourOf(colour);
    // Both roles must already match before the palette is left alone; if either differs, both are
    // set and the palette is applied once.
    if (palette.color(QPalette::WindowText) == value && palette.color(QPalette::Text) == value) return;
    palette.setColor(QPalette::WindowText, value);
    palette.setColor(QPalette::Text, value);
    widget->setPalette(palette);
}

}  // namespace

ViewApplier::ViewApplier(QWidget* root, const Clock& clock) : root_(root), clock_(clock) {}

// The first call walks the root once and records every indexed control as found. After that, a
// cached entry is reused when it is a recorded miss or when its widget still exists. An entry
// whose widget was destroyed (its QPointer is null) triggers a new FindControl, and the result
// replaces the entry. For example, a name absent at first is stored as {nullptr, false} and
// returns nullptr from then on without another search.
QWidget* ViewApplier::Find(const QString& name) {
    if (!indexed_) {
        indexed_ = true;
        QHash<QString, QWidget*> index;
        if (root_) IndexControls(root_, index);
        for (auto it = index.cbegin(); it != index.cend(); ++it) found_.insert(it.key(), {it.value(), true});
    }
    auto it = found_.find(name);
    if (it != found_.end() && (!it->found || !it->widget.isNull())) return it->widget;
    QWidget* widget = root_ ? FindControl(name, root_) : nullptr;
    found_.insert(name, {widget, widget != nullptr});
    return widget;
}

void ViewApplier::ApplyControl(const ControlView& control) {
    QWidget* widget = Find(control.name);
    if (!widget) return;
    if (control.text) SetText(widget, *control.text);
    if (control.colour) SetColour(widget, *control.colour);
    // The bar value is clamped to the bar's own range: 150 on a 0..100 bar shows 100.
    if (control.bar) {
        if (auto* bar = qobject_cast<QProgressBar*>(widget))
            bar->setValue(std::clamp(*control.bar, bar->minimum(), bar->maximum()));
    }
    if (control.check) {
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // The state the display sets is the state shown: the box's own click handling stays out of it.
            const QSignalBlocker blocker(box);
            if (!box->isTristate()) box->setTristate(true);
            if (box->checkState() != QtCheck(*control.check)) box->setCheckState(QtCheck(*control.check));
        }
    }
    // Each property is compared as a QVariant first, so an unchanged property is not set again and
    // triggers no change handling.
    for (const auto& [key, value] : control.properties) {
        const QByteArray name = key.toUtf8();
        if (widget->property(name.constData()) != QVariant(value))
            widget->setProperty(name.constData(), value);
    }
    // Enabled and visible are applied last, after the content has been set.
    if (control.enabled) widget->setEnabled(*control.enabled);
    if (control.visible) widget->setVisible(*control.visible);
}

// Each list gets one row index, made on first use; if that index object has been destroyed, the
// null QPointer causes a new one to be made.
ListRowIndex& ViewApplier::RowsOf(QTreeWidget* list) {
    QPointer<ListRowIndex>& rows = rowIndexes_[list];
    if (!rows) rows = new ListRowIndex(list);
    return *rows;
}

void ViewApplier::ApplyRow(const RowView& row) {
    auto* list = qobject_cast<QTreeWidget*>(Find(row.list));
    if (!list) return;
    ListRowIndex& rows = RowsOf(list);
    // Added rows are appended under their key; other rows must already exist, and a key that is
    // not found skips the whole row.
    QTreeWidgetItem* item = row.added ? rows.Append(row.key) : rows.Find(row.key);
    if (!item) return;
    for (const auto& [column, text] : row.cells) {
        // Column 0 is never written here, and cells for columns past the list's count are ignored.
        if (column > 0 && column < list->columnCount()) ShowItemText(item, column, text);
    }
}

void ViewApplier::ApplySort(const SortView& sort) {
    if (auto* list = qobject_cast<QTreeWidget*>(Find(sort.list))) RowsOf(list).Sort(sort.column, sort.base);
}

void ViewApplier::Apply(const DecodedView& view) {
    for (const ControlView& control : view.controls) ApplyControl(control);
    // Lists are cleared after the controls and before the rows, so rows added in the same view
    // land in the emptied list. Sorts run after all rows are in.
    for (const QString& name : view.clearedLists) {
        if (auto* list = qobject_cast<QTreeWidget*>(Find(name))) list->clear();
    }
    for (const RowView& row : view.rows) ApplyRow(row);
    for (const SortView& sort : view.sorts) ApplySort(sort);
    for (const MemoLineView& line : view.memoLines) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(Find(line.memo))) AppendShownLine(memo, line.line);
    }
    for (const QString& name : view.paintedRed) {
        if (auto* indicator = qobject_cast<PollIndicator*>(Find(name))) indicator->setBrushColor(Qt::red);
    }
    // The clock is read only when something is lit, and every indicator lit by one view gets the
    // same stamp.
    if (view.lit.empty()) return;
    const std::uint32_t stamp = clock_.Now();
    for (const QString& name : view.lit) LightIndicator(Find(name), stamp);
}

QString WindowScreen::Text(const QString& control) const {
    QWidget* widget = applier_.Find(control);
    // Only labels and line edits are readable; any other widget, or an unknown name, gives an
    // empty string.
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget)) return SourceText(widget);
    return {};
}

QStringList WindowScreen::ListKeys(const QString& list) const {
    QStringList keys;
    if (auto* tree = qobject_cast<QTreeWidget*>(applier_.Find(list))) {
        // Keys are the column 0 source texts of the top-level rows, in their current order.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) keys << SourceText(tree->topLevelItem(i), 0);
    }
    return keys;
}

void WindowDisplay::Show(const DecodedView& view) {
    // With no listeners there is no one to stamp for, so the time source is not called.
    if (listeners_.Empty()) {
        applier_.Apply(view);
        return;
    }
    // The time is taken before Apply, so it marks the hand-over and not the end of painting.
    const ReadingTime time = timeSource_ ? timeSource_() : SystemReadingTime();
    applier_.Apply(view);
    listeners_.Notify(view, time);
}
