#include "ui/list_row_index.h"

#include <QAbstractItemModel>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/shown_text.h"

namespace {

// A text read as a whole number the way the lists' compare handlers read it: 0 when it is none.
qlonglong NumberOf(const QString& text, int base) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, base);
    return ok ? value : 0;
}

}  // namespace

ListRowIndex::ListRowIndex(QTreeWidget* list) : QObject(list), list_(list) {
    QAbstractItemModel* model = list->model();
    const auto changed = [this] {
        if (!ownChange_) stale_ = true;
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    // Only a caption matters; the other cells change with every display.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
        if (!ownChange_ && from.column() == 0) stale_ = true;
    });
}

QTreeWidgetItem* ListRowIndex::Find(const QString& caption) {
    if (stale_) Read();
    return rows_.value(caption, nullptr);
}

QTreeWidgetItem* ListRowIndex::Append(const QString& caption) {
    auto* row = new QTreeWidgetItem;
    ShowItemText(row, 0, caption);
    ownChange_ = true;
    list_->addTopLevelItem(row);
    ownChange_ = false;
    if (!stale_) Note(row);
    return row;
}

void ListRowIndex::Sort(int column, int base) {
    QTreeWidgetItem* current = list_->currentItem();
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    ownChange_ = true;
    // All at once: one row at a time, every row taken moves the rest of the list and its view.
    QList<QTreeWidgetItem*> rows = list_->invisibleRootItem()->takeChildren();
    std::vector<std::pair<qlonglong, QTreeWidgetItem*>> keyed;
    keyed.reserve(static_cast<std::size_t>(rows.size()));
    for (QTreeWidgetItem* row : rows) keyed.emplace_back(NumberOf(row->text(column), base), row);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < rows.size(); ++i) rows[i] = keyed[static_cast<std::size_t>(i)].second;
    list_->addTopLevelItems(rows);
    if (current) list_->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* row : selected) row->setSelected(true);
    ownChange_ = false;
    if (sameCaption_) stale_ = true;  // the first of two rows of one caption may be the other one now
}

void ListRowIndex::Read() {
    rows_.clear();
    sameCaption_ = false;
    const int count = list_->topLevelItemCount();
    rows_.reserve(count);
    for (int i = 0; i < count; ++i) Note(list_->topLevelItem(i));
    stale_ = false;
}

// Rows are noted in list order: the first row of a caption is the one a look-up finds.
void ListRowIndex::Note(QTreeWidgetItem* row) {
    const QString caption = SourceText(row, 0);
    if (rows_.contains(caption)) {
        sameCaption_ = true;
    } else {
        rows_.insert(caption, row);
    }
}
