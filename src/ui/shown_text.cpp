/*
 * Keeps the Russian source and the translated shown text beside every text a window displays.
 * Widgets hold the pair in dynamic properties, tree, table, list and combo cells in data roles,
 * and memos as a list of lines. SourceOf settles which Russian a text has: if the control still
 * shows the recorded translation, the recorded source is the Russian; otherwise the text was set
 * elsewhere and is taken as Russian itself. The Show calls set an explicit Russian. ShowAllTexts
 * re-derives the source and re-translates every text of a widget and all its descendants.
 */
#include "ui/shown_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVariant>

#include "base/phrase.h"

namespace {

// Beside each translated text: the Russian and the text shown for it. A text that is no longer the one
// shown was set past these calls, and is itself the Russian.
struct Slot {
    const char* source;
    const char* shown;
};
constexpr Slot kText{"_orvTextSource", "_orvTextShown"};
constexpr Slot kToolTip{"_orvTipSource", "_orvTipShown"};
constexpr Slot kTitle{"_orvTitleSource", "_orvTitleShown"};
constexpr Slot kPlaceholder{"_orvHintSource", "_orvHintShown"};
constexpr Slot kTab{"_orvTabSource", "_orvTabShown"};  // on the tab's page
constexpr const char* kMemoLines = "_orvMemoSource";

constexpr int kSourceRole = Qt::UserRole + 0x4f52;
constexpr int kShownRole = kSourceRole + 1;

// Example: source A and shown B are stored; a current text of B gives A, while a current C put
// there by a plain setText gives C.
QString SourceOf(const QString& current, const QVariant& source, const QVariant& shown) {
    return shown.isValid() && current == shown.toString() ? source.toString() : current;
}

// Works out the text to show for a slot of object whose current text is current, and keeps the pair.
// Returns whether the shown text differs from current.
template <typename Object>
QString Refresh(Object* object, const Slot& slot, const QString& current, const QString* russian) {
    const QString source =
        russian ? *russian : SourceOf(current, object->property(slot.source), object->property(slot.shown));
    const QString shown = Translated(source);
    // Nothing is stored while a text needs no translation and has no pair yet, so most widgets
    // carry no extra properties. Once stored, the pair is kept up to date on every call.
    if (source == shown && !object->property(slot.source).isValid()) return shown;
    object->setProperty(slot.source, source);
    object->setProperty(slot.shown, shown);
    return shown;
}

QString ItemSource(const QString& current, const QVariant& source, const QVariant& shown) {
    return SourceOf(current, source, shown);
}

// A walk re-translates only a read-only line edit's text; an editable one is left as it stands.
bool Translatable(const QLineEdit* edit) {
    return edit->isReadOnly();
}

void ShowWidgetText(QWidget* widget, const QString* russian) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QString shown = Refresh(widget, kText, label->text(), russian);
        if (label->text() != shown) label->setText(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QString shown = Refresh(widget, kText, button->text(), russian);
        if (button->text() != shown) button->setText(shown);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        const QString shown = Refresh(widget, kText, group->title(), russian);
        if (group->title() != shown) group->setTitle(shown);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // An explicit Russian passed through ShowText is shown even in an editable line edit.
        if (russian || Translatable(edit)) {
            const QString shown = Refresh(widget, kText, edit->text(), russian);
            if (edit->text() != shown) edit->setText(shown);
        }
        // The placeholder is translated whether or not the edit is read-only.
        const QString hint = Refresh(widget, kPlaceholder, edit->placeholderText(), nullptr);
        if (edit->placeholderText() != hint) edit->setPlaceholderText(hint);
    }
}

void ShowActionTexts(QAction* action) {
    const QString text = Refresh(action, kText, action->text(), nullptr);
    if (action->text() != text) action->setText(text);
    const QString tip = Refresh(action, kToolTip, action->toolTip(), nullptr);
    // An action without a tooltip of its own reports its text as one: leave that to Qt.
    if (action->toolTip() != tip && tip != text) action->setToolTip(tip);
}

template <typename Item>
void ShowItem(Item* item, int column, const QString* russian, const QString& current,
              void (*set)(Item*, int, const QString&)) {
    const QString source =
        russian ? *russian
                : ItemSource(current, item->data(column, kSourceRole), item->data(column, kShownRole));
    const QString shown = Translated(source);
    // This is the same rule as Refresh, applied to a cell's data roles: the pair is stored only
    // when translation changes the text or a pair already exists.
    if (source != shown || item->data(column, kSourceRole).isValid()) {
        item->setData(column, kSourceRole, source);
        item->setData(column, kShownRole, shown);
    }
    // The cell's text is set only when it differs from what is shown.
    if (current != shown) set(item, column, shown);
}

void SetTreeText(QTreeWidgetItem* item, int column, const QString& text) {
    item->setText(column, text);
}

// Every column of the row, then each child row recursively, with the same column count.
void ShowTree(QTreeWidgetItem* item, int columns) {
    for (int column = 0; column < columns; ++column)
        ShowItem(item, column, nullptr, item->text(column), &SetTreeText);
    for (int i = 0; i < item->childCount(); ++i) ShowTree(item->child(i), columns);
}

void ShowTableItem(QTableWidgetItem* item, const QString* russian) {
    if (!item) return;
    const QString current = item->text();
    const QString source =
        russian ? *russian : ItemSource(current, item->data(kSourceRole), item->data(kShownRole));
    const QString shown = Translated(source);
    if (source != shown || item->data(kSourceRole).isValid()) {
        item->setData(kSourceRole, source);
        item->setData(kShownRole, shown);
    }
    if (current != shown) item->setText(shown);
}

void ShowMemo(QPlainTextEdit* memo) {
    QStringList source = memo->property(kMemoLines).toStringList();
    const QTextDocument* document = memo->document();
    QStringList current;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) current << block.text();
    // An empty document still has one empty block; it is counted as no lines so that it matches an
    // empty kept list.
    if (current.size() == 1 && current.front().isEmpty()) current.clear();
    if (source.size() != current.size()) source = current;  // cleared or written past AppendShownLine
    QStringList shown;
    shown.reserve(source.size());
    for (const QString& line : source) shown << Translated(line);
    memo->setProperty(kMemoLines, source);
    // The whole memo is rewritten only when at least one line's translation differs from what it
    // shows.
    if (shown != current) memo->setPlainText(shown.join(u'\n'));
}

void ShowOwnTexts(QWidget* widget) {
    ShowWidgetText(widget, nullptr);
    const QString tip = Refresh(widget, kToolTip, widget->toolTip(), nullptr);
    if (widget->toolTip() != tip) widget->setToolTip(tip);
    if (widget->isWindow()) {
        const QString title = Refresh(widget, kTitle, widget->windowTitle(), nullptr);
        if (widget->windowTitle() != title) widget->setWindowTitle(title);
    }
    for (QAction* action : widget->actions()) ShowActionTexts(action);
    if (auto* menu = qobject_cast<QMenu*>(widget)) ShowActionTexts(menu->menuAction());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            // The pair is kept on the tab's page widget, keyed by its own slot, since the tab
            // itself holds no properties.
            const QString shown = Refresh(page, kTab, tabs->tabText(i), nullptr);
            if (tabs->tabText(i) != shown) tabs->setTabText(i, shown);
        }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        if (QTreeWidgetItem* header = tree->headerItem()) {
            for (int column = 0; column < tree->columnCount(); ++column)
                ShowItem(header, column, nullptr, header->text(column), &SetTreeText);
        }
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            ShowTree(tree->topLevelItem(i), tree->columnCount());
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        for (int column = 0; column < table->columnCount(); ++column)
            ShowTableItem(table->horizontalHeaderItem(column), nullptr);
        for (int row = 0; row < table->rowCount(); ++row) {
            ShowTableItem(table->verticalHeaderItem(row), nullptr);
            for (int column = 0; column < table->columnCount(); ++column)
                ShowTableItem(table->item(row, column), nullptr);
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            const QString current = item->text();
            const QString source = ItemSource(current, item->data(kSourceRole), item->data(kShownRole));
            const QString shown = Translated(source);
            // Unlike tree and table cells, a list row always gets the pair stored, even when
            // translation leaves it unchanged.
            item->setData(kSourceRole, source);
            item->setData(kShownRole, shown);
            if (current != shown) item->setText(shown);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // An editable combo box's items are left untranslated.
        if (!combo->isEditable()) {
            for (int i = 0; i < combo->count(); ++i) {
                const QString current = combo->itemText(i);
                const QString source =
                    ItemSource(current, combo->itemData(i, kSourceRole), combo->itemData(i, kShownRole));
                const QString shown = Translated(source);
                combo->setItemData(i, source, kSourceRole);
                combo->setItemData(i, shown, kShownRole);
                if (current != shown) combo->setItemText(i, shown);
            }
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        // Only a read-only memo is re-translated line by line.
        if (memo->isReadOnly()) ShowMemo(memo);
    }
}

}  // namespace

void ShowText(QWidget* widget, const QString& russian) {
    if (widget) ShowWidgetText(widget, &russian);
}

void ShowTextAs(QWidget* widget, const QString& russian, const QString& shown) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text() != shown) label->setText(shown);
        // The pair is stored directly. A later walk finds the label still showing this text, takes
        // the Russian back and translates it as a whole with Translated.
        widget->setProperty(kText.source, russian);
        widget->setProperty(kText.shown, shown);
    }
}

void ShowToolTip(QWidget* widget, const QString& russian) {
    if (!widget) return;
    const QString shown = Refresh(widget, kToolTip, widget->toolTip(), &russian);
    if (widget->toolTip() != shown) widget->setToolTip(shown);
}

void ShowWindowTitle(QWidget* window, const QString& russian) {
    if (!window) return;
    const QString shown = Refresh(window, kTitle, window->windowTitle(), &russian);
    if (window->windowTitle() != shown) window->setWindowTitle(shown);
}

void ShowText(QAction* action, const QString& russian) {
    if (!action) return;
    const QString shown = Refresh(action, kText, action->text(), &russian);
    if (action->text() != shown) action->setText(shown);
}

void ShowItemText(QTreeWidgetItem* item, int column, const QString& russian) {
    if (item) ShowItem(item, column, &russian, item->text(column), &SetTreeText);
}

void ShowItemText(QTableWidgetItem* item, const QString& russian) {
    ShowTableItem(item, &russian);
}

void AppendShownLine(QPlainTextEdit* memo, const QString& russian) {
    if (!memo) return;
    const QVariant kept = memo->property(kMemoLines);
    // With no kept lines and no translation in use, the line is appended as it is and nothing is
    // stored.
    if (!kept.isValid() && !Translating()) {
        memo->appendPlainText(russian);
        return;
    }
    QStringList source = kept.toStringList();
    const QTextDocument* document = memo->document();
    // isEmpty turns an empty document's single block into zero lines.
    const int lines = document->isEmpty() ? 0 : document->blockCount();
    // When the kept lines are out of step with the memo, rebuild them from what it shows, taking
    // each line as Russian. Example: three lines kept, memo cleared, lines is 0, source is
    // emptied, and the new line makes one.
    if (source.size() != lines) {
        source.clear();
        for (QTextBlock block = document->begin(); lines > 0 && block.isValid(); block = block.next())
            source << block.text();
    }
    source << russian;
    memo->setProperty(kMemoLines, source);
    memo->appendPlainText(Translated(russian));
}

QString SourceText(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return SourceOf(label->text(), widget->property(kText.source), widget->property(kText.shown));
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return SourceOf(button->text(), widget->property(kText.source), widget->property(kText.shown));
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return SourceOf(group->title(), widget->property(kText.source), widget->property(kText.shown));
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return SourceOf(edit->text(), widget->property(kText.source), widget->property(kText.shown));
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
        const QStringList source = memo->property(kMemoLines).toStringList();
        const QTextDocument* document = memo->document();
        const int lines = document->isEmpty() ? 0 : document->blockCount();
        // The kept lines are used only when their count matches the memo's, and only when it is
        // not empty; otherwise the plain shown text is returned.
        return source.size() == lines && lines > 0 ? source.join(u'\n') : memo->toPlainText();
    }
    return {};
}

QString SourceToolTip(const QWidget* widget) {
    if (!widget) return {};
    return SourceOf(widget->toolTip(), widget->property(kToolTip.source), widget->property(kToolTip.shown));
}

QString SourceText(const QTreeWidgetItem* item, int column) {
    if (!item) return {};
    return ItemSource(item->text(column), item->data(column, kSourceRole), item->data(column, kShownRole));
}

QString SourceText(const QTableWidgetItem* item) {
    if (!item) return {};
    return ItemSource(item->text(), item->data(kSourceRole), item->data(kShownRole));
}

void ShowAllTexts(QWidget* root) {
    if (!root) return;
    ShowOwnTexts(root);
    // findChildren searches recursively by default, so every descendant widget is visited, not
    // only direct children.
    for (QWidget* child : root->findChildren<QWidget*>()) ShowOwnTexts(child);
}
