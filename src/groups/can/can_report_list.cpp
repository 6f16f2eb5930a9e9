/*
 * Creates the flat, read-only tree widgets that serve as the CAN tab's report lists. Each gets a
 * delegate that draws grey grid lines. The display decides row order, so sorting stays off.
 */
#include "groups/can/can_report_list.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Draws the cell borders that make a report list's grid.
class GridLines : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The cell is painted normally first, then only its right and bottom edges are drawn, so
    // neighbouring cells share one line. save() and restore() stop the grey pen from carrying into
    // later painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xD0, 0xD0, 0xD0));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

}  // namespace

QTreeWidget* ReportList(QWidget* parent, const QString& name,
                        const std::vector<std::pair<QString, int>>& columns) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    // The list has no root decoration or expanding, so rows appear as a flat table.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSortingEnabled(false);  // the display orders the rows
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate is parented to the list, so it is deleted along with it.
    list->setItemDelegate(new GridLines(list));
    // The last column does not stretch and columns cannot be moved, so the widths given below hold
    // as set.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    // With no columns given, the header is left untouched, and the window sets columns up later.
    if (!columns.empty()) {
        QStringList captions;
        for (const auto& column : columns) captions << column.first;
        list->setColumnCount(static_cast<int>(captions.size()));
        list->setHeaderLabels(captions);
        // Width i goes to the column whose caption came from columns[i].
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            list->header()->resizeSection(i, columns[static_cast<std::size_t>(i)].second);
    }
    return list;
}
