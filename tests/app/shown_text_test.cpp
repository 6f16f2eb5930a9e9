// The window's texts in the language in use: every kind of text the window holds goes into English and
// back into the very same Russian; what the displays read back is the Russian; a text set past the calls is
// taken as the new Russian.
#include "ui/shown_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "base/phrase.h"
#include "support/table_translator.h"
#include "support/test_clocks.h"
#include "ui/list_row_index.h"
#include "ui/view_applier.h"

namespace {

// A window with one text of every kind, all set in Russian as the program sets them.
struct Window {
    // The widgets below are owned through their parents: each control is a child of page, page
    // goes into tabs, and tabs becomes the central widget in the constructor, so the raw pointers
    // are never deleted here.
    QMainWindow window;
    QTabWidget* tabs = new QTabWidget;
    QWidget* page = new QWidget;
    QLabel* label = new QLabel(Phrase("test", "Входы"), page);
    QPushButton* button = new QPushButton(Phrase("test", "Включить опрос"), page);
    QGroupBox* group = new QGroupBox(Phrase("test", "Параметры опроса"), page);
    // Set through Phrase and made read-only; the expected English list shows it translated, while
    // editable, holding the same letters set without Phrase, keeps them.
    QLineEdit* readOnly = new QLineEdit(Phrase("test", "НД"), page);
    QLineEdit* editable = new QLineEdit(QStringLiteral("НД"), page);
    QTreeWidget* tree = new QTreeWidget(page);
    QTableWidget* table = new QTableWidget(1, 1, page);
    QComboBox* combo = new QComboBox(page);
    QPlainTextEdit* memo = new QPlainTextEdit(page);
    // Filled in by the constructor once the menu bar exists.
    QMenu* menu = nullptr;
    QAction* action = nullptr;

    Window() {
        window.setWindowTitle(Phrase("test", "Проверка установки"));
        window.setCentralWidget(tabs);
        tabs->addTab(page, Phrase("test", "Входы/выходы"));
        auto* layout = new QVBoxLayout(page);
        for (QWidget* w : std::initializer_list<QWidget*>{label, button, group, readOnly, editable, tree,
                                                          table, combo, memo})
            layout->addWidget(w);
        // The object names are how DecodedView rows, texts and memo lines in the tests find these
        // controls.
        label->setObjectName(QStringLiteral("lblValue"));
        label->setToolTip(Phrase("test", "Опрос запущен"));
        readOnly->setReadOnly(true);
        editable->setPlaceholderText(Phrase("test", "Адрес"));
        tree->setObjectName(QStringLiteral("lvList"));
        tree->setColumnCount(2);
        tree->setHeaderLabels({Phrase("test", "Параметр"), Phrase("test", "Значение")});
        combo->addItems({Phrase("test", "5 мин"), Phrase("test", "1 ч")});
        table->setHorizontalHeaderItem(0, new QTableWidgetItem(Phrase("test", "Значение")));
        table->setItem(0, 0, new QTableWidgetItem(Phrase("test", "НД")));
        memo->setObjectName(QStringLiteral("memo"));
        memo->setReadOnly(true);
        menu = window.menuBar()->addMenu(Phrase("test", "Файл"));
        action = menu->addAction(Phrase("test", "Выход"));
        // Results discarded: these two format texts go through Phrase without being put on any
        // control, before the tests fill in their %1.
        Phrase("test", "Темп.: %1 °");
        Phrase("test", "Считан iButton: %1");
    }
};

// Returns a new translator the caller must own; the tests hold it in a unique_ptr so that
// resetting it takes English away again.
const TableTranslator* English() {
    return new TableTranslator{{"Входы", "Inputs"},
                               {"Включить опрос", "Start polling"},
                               {"Параметры опроса", "Polling"},
                               {"НД", "N/A"},
                               {"Проверка установки", "Installation check"},
                               {"Входы/выходы", "Inputs/outputs"},
                               {"Опрос запущен", "Polling started"},
                               {"Адрес", "Address"},
                               {"Параметр", "Parameter"},
                               {"Значение", "Value"},
                               {"5 мин", "5 min"},
                               {"1 ч", "1 h"},
                               {"Файл", "File"},
                               {"Выход", "Exit"},
                               {"Темп.: %1 °", "Temp.: %1 °"},
                               {"Считан iButton: %1", "iButton read: %1"}};
}

// Collects the texts in a fixed order that the expected English list in the first test mirrors
// entry for entry; tree rows are appended last, one column-1 value each.
QStringList AllTexts(Window& w) {
    QStringList texts{w.window.windowTitle(),
                      w.tabs->tabText(0),
                      w.label->text(),
                      w.label->toolTip(),
                      w.button->text(),
                      w.group->title(),
                      w.readOnly->text(),
                      w.editable->text(),
                      w.editable->placeholderText(),
                      w.tree->headerItem()->text(0),
                      w.tree->headerItem()->text(1),
                      w.combo->itemText(0),
                      w.combo->itemText(1),
                      w.table->horizontalHeaderItem(0)->text(),
                      w.table->item(0, 0)->text(),
                      w.memo->toPlainText(),
                      w.menu->title(),
                      w.action->text()};
    // Only column 1 of each row is taken; with the single row the applier adds in the first test
    // this appends one N/A after the action text.
    for (int i = 0; i < w.tree->topLevelItemCount(); ++i) texts << w.tree->topLevelItem(i)->text(1);
    return texts;
}

TEST(ShownTexts, EveryKindOfTextGoesIntoEnglishAndBackIntoTheSameRussian) {
    Window w;
    ManualClock clock;
    // The applier adds a tree row and a memo line before any translation, so the Russian snapshot
    // holds data-driven texts as well as those the constructor set.
    ViewApplier applier(w.page, clock);
    DecodedView view;
    view.rows.push_back(
        {QStringLiteral("lvList"), Phrase("test", "Параметр"), {{1, QStringLiteral("НД")}}, true});
    view.memoLines.push_back({QStringLiteral("memo"), Phrase("test", "Считан iButton: %1").arg("01AB")});
    applier.Apply(view);
    // Snapshot to compare against once the translator is gone.
    const QStringList russian = AllTexts(w);

    std::unique_ptr<const TableTranslator> english(English());
    // With the translator alive, one pass shows every text in English; the 19 expected entries
    // follow AllTexts's order, with the editable's untouched text eighth.
    ShowAllTexts(&w.window);
    EXPECT_EQ(AllTexts(w),
              (QStringList{"Installation check", "Inputs/outputs", "Inputs", "Polling started",
                           "Start polling", "Polling", "N/A", "НД", "Address", "Parameter", "Value", "5 min",
                           "1 h", "Value", "N/A", "iButton read: 01AB", "File", "Exit", "N/A"}));
    // What the user typed into an edit is never taken for a text of the program's.
    EXPECT_EQ(w.editable->text(), QStringLiteral("НД"));

    // Destroying the translator takes English away; the next pass must restore exactly the
    // snapshot, so the Russian of each text was kept.
    english.reset();
    ShowAllTexts(&w.window);
    EXPECT_EQ(AllTexts(w), russian);
}

TEST(ShownTexts, DisplaysReadTheRussianAndFindRowsByTheirRussianCaption) {
    Window w;
    ManualClock clock;
    // Unlike the first test, the view goes through WindowDisplay, whose screen() reports what the
    // display was given rather than what the widgets show.
    WindowDisplay display(w.page, clock);
    // Never passed to the display: being alive is enough for the shown texts to come out in
    // English, as the checks below expect.
    const TableTranslator english{{"НД", "N/A"},
                                  {"Параметр", "Parameter"},
                                  {"Темп.: %1 °", "Temp.: %1 °"},
                                  {"Считан iButton: %1", "iButton read: %1"}};
    DecodedView first;
    // The format is translated before 25 is filled in, giving "Temp.: 25 °" on the label while the
    // screen keeps the Russian form.
    first.Text(QStringLiteral("lblValue"), Phrase("test", "Темп.: %1 °").arg(25));
    first.rows.push_back(
        {QStringLiteral("lvList"), Phrase("test", "Параметр"), {{1, QStringLiteral("1")}}, true});
    first.memoLines.push_back({QStringLiteral("memo"), Phrase("test", "Считан iButton: %1").arg("01AB")});
    display.Show(first);
    EXPECT_EQ(w.label->text(), QStringLiteral("Temp.: 25 °"));
    EXPECT_EQ(w.tree->topLevelItem(0)->text(0), QStringLiteral("Parameter"));
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("iButton read: 01AB"));
    EXPECT_EQ(display.screen().Text(QStringLiteral("lblValue")), QStringLiteral("Темп.: 25 °"));
    EXPECT_EQ(display.screen().ListKeys(QStringLiteral("lvList")), QStringList{QStringLiteral("Параметр")});

    // The next display finds the row by its Russian caption instead of adding a second one.
    DecodedView next;
    // The caption here is a plain literal, not a Phrase, yet it must match the row already shown
    // in English, since rows are keyed by the Russian caption that ListKeys reported.
    next.rows.push_back(
        {QStringLiteral("lvList"), QStringLiteral("Параметр"), {{1, QStringLiteral("НД")}}, false});
    next.memoLines.push_back({QStringLiteral("memo"), QStringLiteral("Считан iButton: 02CD")});
    display.Show(next);
    // Still one row: the second Show updated the existing row instead of adding one.
    ASSERT_EQ(w.tree->topLevelItemCount(), 1);
    EXPECT_EQ(w.tree->topLevelItem(0)->text(1), QStringLiteral("N/A"));
    // SourceText holds the Russian of both memo lines in order, while the widget shows both
    // translated.
    EXPECT_EQ(SourceText(w.memo), QStringLiteral("Считан iButton: 01AB\nСчитан iButton: 02CD"));
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("iButton read: 01AB\niButton read: 02CD"));
}

TEST(ShownTexts, ATextSetPastTheCallsIsTakenAsTheNewRussian) {
    Window w;
    {
        std::unique_ptr<const TableTranslator> english(English());
        ShowAllTexts(&w.window);
        ASSERT_EQ(w.button->text(), QStringLiteral("Start polling"));
        // Setting a text directly after a translation pass replaces the remembered source, as
        // SourceText shows next.
        w.button->setText(Phrase("test", "Параметры опроса"));  // set plainly, in Russian
        // The memo is cleared too, and after the next pass it must still show nothing.
        w.memo->clear();
        EXPECT_EQ(SourceText(w.button), QStringLiteral("Параметры опроса"));
        // The next pass translates the new source, which the table maps to "Polling".
        ShowAllTexts(&w.window);
        EXPECT_EQ(w.button->text(), QStringLiteral("Polling"));
        EXPECT_EQ(w.memo->toPlainText(), QString());
    }
    // With the translator out of scope, the button falls back to the Russian set directly, not to
    // its constructor text.
    ShowAllTexts(&w.window);
    EXPECT_EQ(w.button->text(), QStringLiteral("Параметры опроса"));
}

}  // namespace
