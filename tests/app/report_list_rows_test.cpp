// The applier on a report list: rows found by caption however they were added, re-sorted or changed
// elsewhere, a re-sort in one go that leaves the operator's row where the operator put the selection.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTreeWidget>

#include "support/test_clocks.h"
#include "ui/containers.h"
#include "ui/view_applier.h"

namespace {

const QString kList = QStringLiteral("lvRows");

class ReportListRows : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* sheet = new TabSheet;
        pages.addTab(sheet, QStringLiteral("CAN"));
        list = new QTreeWidget(sheet);
        list->setObjectName(kList);
        list->setColumnCount(3);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    void Add(const QString& caption, const QString& cell) {
        DecodedView view;
        view.rows.push_back(RowView{kList, caption, {{1, cell}}, true});
        applier.Apply(view);
    }
    void Update(const QString& caption, const QString& cell) {
        DecodedView view;
        view.rows.push_back(RowView{kList, caption, {{2, cell}}, false});
        applier.Apply(view);
    }
    void Sort(int column, int base) {
        DecodedView view;
        view.sorts.push_back(SortView{kList, column, base});
        applier.Apply(view);
    }
    // Each row as "caption cell1 cell2".
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            rows << QStringLiteral("%1 %2 %3").arg(row->text(0), row->text(1), row->text(2));
        }
        return rows;
    }

    PageControl pages;
    QTreeWidget* list = nullptr;
    ManualClock clock{1000};
    ViewApplier applier{&pages, clock};
};

TEST_F(ReportListRows, EveryRowIsFoundByItsCaptionAfterAReSort) {
    for (const char* caption : {"1C", "0A", "FF", "1B"}) Add(caption, "a");
    Sort(0, 16);
    ASSERT_EQ(Rows(), (QStringList{"0A a ", "1B a ", "1C a ", "FF a "}));
    for (const char* caption : {"FF", "0A", "1C", "1B"}) Update(caption, QStringLiteral("u") + caption);
    Update("2A", "none");  // no such row: nothing changes
    EXPECT_EQ(Rows(), (QStringList{"0A a u0A", "1B a u1B", "1C a u1C", "FF a uFF"}));
}

// Two rows of one caption: the first in the list is updated, also when a re-sort has put the other first.
TEST_F(ReportListRows, TheFirstOfTwoRowsOfOneCaptionIsUpdated) {
    Add("7", "9");
    Add("7", "1");
    Update("7", "first");
    EXPECT_EQ(Rows(), (QStringList{"7 9 first", "7 1 "}));
    Sort(1, 10);
    Update("7", "now");
    EXPECT_EQ(Rows(), (QStringList{"7 1 now", "7 9 first"}));
}

// The window's own code may empty a list or change a row without the applier: the next display finds the
// rows as they are then.
TEST_F(ReportListRows, AListChangedElsewhereIsReadAnew) {
    Add("1", "a");
    Add("2", "b");
    Add("3", "c");
    Update("2", "x");
    delete list->topLevelItem(1);
    Update("2", "gone");
    Update("3", "y");
    EXPECT_EQ(Rows(), (QStringList{"1 a ", "3 c y"}));

    list->topLevelItem(0)->setText(0, QStringLiteral("9"));
    Update("9", "renamed");
    Update("1", "old name");
    EXPECT_EQ(Rows(), (QStringList{"9 a renamed", "3 c y"}));

    list->addTopLevelItem(new QTreeWidgetItem(QStringList{"4", "d"}));
    Update("4", "z");
    EXPECT_EQ(Rows(), (QStringList{"9 a renamed", "3 c y", "4 d z"}));

    list->clear();
    Update("3", "cleared");
    EXPECT_TRUE(Rows().isEmpty());
    Add("3", "e");
    Update("3", "again");
    EXPECT_EQ(Rows(), (QStringList{"3 e again"}));
}

// The lists re-sort whenever a new identifier arrives; the row the operator clicked stays the current and
// selected one.
TEST_F(ReportListRows, AReSortKeepsTheOperatorsRow) {
    for (const char* caption : {"30", "10", "20"}) Add(caption, "a");
    QTreeWidgetItem* clicked = list->topLevelItem(0);
    list->setCurrentItem(clicked);
    ASSERT_TRUE(clicked->isSelected());
    Add("05", "new");
    Sort(0, 16);
    ASSERT_EQ(Rows().first(), "05 new ");
    EXPECT_EQ(list->currentItem(), clicked);
    EXPECT_TRUE(clicked->isSelected());
    EXPECT_EQ(list->selectedItems().size(), 1);
}

// A re-sort that moved rows one at a time would make the list and its view move all the rows after each
// one: time that grows with the square of the rows.
TEST_F(ReportListRows, AReSortTakesAndPutsBackTheRowsInOneGo) {
    for (int n = 50; n > 0; --n) Add(QString::number(n, 16), "a");
    int removals = 0;
    int insertions = 0;
    const QMetaObject::Connection removed =
        QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, list, [&] { ++removals; });
    const QMetaObject::Connection inserted =
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [&] { ++insertions; });
    Sort(0, 16);
    QObject::disconnect(removed);
    QObject::disconnect(inserted);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(list->topLevelItem(49)->text(0), "32");
}

}  // namespace
