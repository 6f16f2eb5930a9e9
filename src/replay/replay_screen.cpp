/*
 * Keeps the replay's picture of the window and prints each change as a tab-separated line. Show
 * merges every part of a decoded view into the held state: control fields through Keep, then list
 * rows, sorts, memo lines and indicators. It prints each change through Print, which translates
 * texts through the TranslationMemo only while printing, and last passes the view to the reading
 * listeners. Text, ListKeys, Rows and MemoLines read the held state back, and Picture rebuilds it
 * as one view in first-seen order.
 */
#include "replay/replay_screen.h"

#include <algorithm>

namespace {

// Normal, and any value outside the enum, falls through to "normal".
QString ColourName(TextColour colour) {
    switch (colour) {
        case TextColour::Red:
            return QStringLiteral("red");
        case TextColour::Green:
            return QStringLiteral("green");
        case TextColour::Normal:
            break;
    }
    return QStringLiteral("normal");
}

// Unchecked, and any other value, prints "0".
QString CheckName(CheckState state) {
    switch (state) {
        case CheckState::Checked:
            return QStringLiteral("1");
        case CheckState::Grey:
            return QStringLiteral("grey");
        case CheckState::Unchecked:
            break;
    }
    return QStringLiteral("0");
}

// Text that does not parse in the given base counts as 0. " 1F" in base 16 gives 31, while "x"
// gives 0, so unparsable values sort together with zero.
qlonglong NumberOf(const QString& text, int base) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, base);
    return ok ? value : 0;
}

// One change per line: a text's own line breaks and tabs are written as escapes.
QString Escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

}  // namespace

// The memo is used only while printing, so the kept texts stay untranslated.
QString ReplayScreen::Shown(const QString& text) {
    return Printing() ? shown_(text) : text;
}

void ReplayScreen::Print(const QString& name, const QString& text, const QStringList& fields) {
    if (!Printing()) return;
    // At ms 1500, a control "Edit1" with text "a<tab>b" and colour red prints 1500, Edit1, a\tb
    // and colour=red, separated by tabs.
    QString line =
        QString::number(ms_) + QLatin1Char('\t') + Escaped(name) + QLatin1Char('\t') + Escaped(text);
    for (const QString& field : fields) line += QLatin1Char('\t') + Escaped(field);
    *out_ << line.toStdString() << '\n';
}

// Columns run from 1 to the highest seen for the list, and a missing cell is empty: cells {1:"a",
// 3:"c"} with 3 columns give "a |  | c". A list never given a cell has 0 columns and yields an
// empty string.
QString ReplayScreen::RowText(const QString& list, const Row& row, TranslationMemo* shown) const {
    QStringList cells;
    const int columns = columns_.value(list);
    for (int column = 1; column <= columns; ++column) {
        const auto it = row.cells.find(column);
        const QString cell = it == row.cells.end() ? QString() : it->second;
        cells << (shown ? (*shown)(cell) : cell);
    }
    return cells.join(QStringLiteral(" | "));
}

// A field absent from the incoming view keeps its last value. A control seen for the first time
// starts with every field empty and joins controlOrder_.
void ReplayScreen::Keep(const ControlView& control) {
    auto it = controls_.find(control.name);
    if (it == controls_.end()) {
        it = controls_.insert(control.name,
                              ControlState{ControlView{control.name, {}, {}, {}, {}, {}, {}, {}}});
        controlOrder_ << control.name;
    }
    ControlView& kept = it->view;
    if (control.text) kept.text = control.text;
    if (control.colour) kept.colour = control.colour;
    if (control.bar) kept.bar = control.bar;
    if (control.visible) kept.visible = control.visible;
    if (control.enabled) kept.enabled = control.enabled;
    if (control.check) kept.check = control.check;
    // Properties are updated in place by key, so they keep the order in which each first appeared.
    for (const auto& property : control.properties) {
        const auto same = std::find_if(kept.properties.begin(), kept.properties.end(),
                                       [&](const auto& held) { return held.first == property.first; });
        if (same == kept.properties.end())
            kept.properties.push_back(property);
        else
            same->second = property.second;
    }
    // A memo's text replaces its lines.
    if (control.text && memos_.contains(control.name)) {
        // Only a memo already known is replaced. An empty text gives no lines rather than one
        // empty line, since splitting an empty string yields one empty item.
        memos_[control.name] =
            control.text->isEmpty() ? QStringList() : control.text->split(QLatin1Char('\n'));
    }
}

void ReplayScreen::Show(const DecodedView& view) {
    for (const ControlView& control : view.controls) {
        Keep(control);
        // The fields printed are only those this view set, not the merged state.
        QStringList fields;
        if (control.colour) fields << QStringLiteral("colour=") + ColourName(*control.colour);
        if (control.bar) fields << QStringLiteral("bar=%1").arg(*control.bar);
        if (control.visible) fields << QStringLiteral("visible=%1").arg(*control.visible ? 1 : 0);
        if (control.enabled) fields << QStringLiteral("enabled=%1").arg(*control.enabled ? 1 : 0);
        if (control.check) fields << QStringLiteral("checked=") + CheckName(*control.check);
        for (const auto& [key, value] : control.properties) fields << key + QLatin1Char('=') + value;
        if (control.text) texts_.insert(control.name, *control.text);
        Print(control.name, Shown(control.text.value_or(QString())), fields);
    }
    for (const QString& list : view.clearedLists) {
        if (!listOrder_.contains(list)) listOrder_ << list;
        // Clearing drops the rows but keeps the list in listOrder_ and keeps its column count, so
        // Picture still clears it.
        lists_.remove(list);
        Print(list, QString(), {QStringLiteral("cleared=1")});
    }
    for (const RowView& change : view.rows) {
        if (!listOrder_.contains(change.list)) listOrder_ << change.list;
        std::vector<Row>& rows = lists_[change.list];
        Row* row = nullptr;
        // An added row is appended even if its key already exists. A change to an unknown key
        // finds no row and is neither applied nor printed.
        if (change.added) {
            rows.push_back(Row{change.key, {}});
            row = &rows.back();
        } else {
            const auto it =
                std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.key == change.key; });
            if (it != rows.end()) row = &*it;
        }
        if (!row) continue;
        for (const auto& [column, text] : change.cells) {
            row->cells[column] = text;
            // columns_ only grows, so RowText pads every row to the widest row the list has ever
            // had.
            columns_[change.list] = std::max(columns_.value(change.list), column);
        }
        Print(change.list + QLatin1Char('[') + change.key + QLatin1Char(']'),
              RowText(change.list, *row, Printing() ? &shown_ : nullptr), {});
    }
    // Sorts are not printed. Rows compare by the numeric value of their key (column 0) or of one
    // cell, read in sort.base. stable_sort keeps rows with equal values, including every
    // unparsable one counted as 0, in their previous order.
    for (const SortView& sort : view.sorts) {
        std::vector<Row>& rows = lists_[sort.list];
        const auto key = [&](const Row& row) {
            if (sort.column == 0) return NumberOf(row.key, sort.base);
            const auto it = row.cells.find(sort.column);
            return it == row.cells.end() ? 0 : NumberOf(it->second, sort.base);
        };
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const Row& a, const Row& b) { return key(a) < key(b); });
    }
    for (const MemoLineView& line : view.memoLines) {
        memos_[line.memo] << line.line;
        // Memo lines are appended to the held lines and printed under the memo's name followed by
        // "+".
        Print(line.memo + QLatin1Char('+'), Shown(line.line), {});
    }
    for (const QString& name : view.paintedRed) {
        // indicatorsRed_ holds each indicator's last state, true after painting red and false
        // after lighting; the order is that of first appearance either way.
        if (!indicatorsRed_.contains(name)) indicatorOrder_ << name;
        indicatorsRed_[name] = true;
        Print(name, QString(), {QStringLiteral("paint=red")});
    }
    for (const QString& name : view.lit) {
        if (!indicatorsRed_.contains(name)) indicatorOrder_ << name;
        indicatorsRed_[name] = false;
        Print(name, QString(), {QStringLiteral("lit=1")});
    }
    // The listeners hear of each view once, after all of its lines were printed, at the
    // recording's time added to origin_ (0 unless SetTimeOrigin was called).
    listeners_.Notify(view, origin_ + static_cast<ReadingTime>(ms_));
}

// Reads back the kept, untranslated text; an unknown control gives an empty string.
QString ReplayScreen::Text(const QString& control) const {
    return texts_.value(control);
}

QStringList ReplayScreen::ListKeys(const QString& list) const {
    QStringList keys;
    for (const Row& row : lists_.value(list)) keys << row.key;
    return keys;
}

// The copy comes out sorted by name, unlike the hash it is made from.
std::map<QString, QString> ReplayScreen::Texts() const {
    std::map<QString, QString> all;
    for (auto it = texts_.begin(); it != texts_.end(); ++it) all[it.key()] = it.value();
    return all;
}

DecodedView ReplayScreen::Picture() const {
    DecodedView picture;
    for (const QString& name : controlOrder_) {
        ControlView control = controls_.value(name).view;
        // A memo's current lines override the control's last text, since memo lines are added
        // without touching the control.
        if (memos_.contains(name)) control.text = memos_.value(name).join(QLatin1Char('\n'));
        picture.controls.push_back(std::move(control));
    }
    for (auto it = memos_.begin(); it != memos_.end(); ++it) {
        // Memos that only ever received lines have no control entry and are added as plain texts,
        // after the controls, in hash order.
        if (!controls_.contains(it.key())) picture.Text(it.key(), it.value().join(QLatin1Char('\n')));
    }
    for (const QString& list : listOrder_) {
        // Each list is cleared first and its rows re-added in their current order, so applying the
        // picture replaces the window's rows rather than adding to them.
        picture.clearedLists.push_back(list);
        for (const Row& row : lists_.value(list)) {
            RowView added{list, row.key, {}, true};
            for (const auto& [column, text] : row.cells) added.cells.emplace_back(column, text);
            picture.rows.push_back(std::move(added));
        }
    }
    for (const QString& name : indicatorOrder_) {
        if (indicatorsRed_.value(name))
            picture.paintedRed.push_back(name);
        else
            picture.lit.push_back(name);
    }
    return picture;
}

QStringList ReplayScreen::Rows(const QString& list) const {
    QStringList rows;
    // Rows are built like RowText without translation, each prefixed with its key.
    for (const Row& row : lists_.value(list)) rows << row.key + QStringLiteral(" | ") + RowText(list, row);
    return rows;
}
