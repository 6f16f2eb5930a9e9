// The template editor: a row per rule, read back as the template it shows; a wrong row keeps the dialog open
// with the row's problem.
#include "checks/template_editor.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include "checks/default_template.h"
#include "checks/reading_catalogue.h"
#include "groups/all/all_groups.h"
#include "support/qt_printers.h"

namespace {

using checks::TemplateEditor;

// The catalogue is flattened once and shared by every editor in these tests.
const ReadingDecls& Decls() {
    static const ReadingDecls decls = checks::Flatten(AllReadings());
    return decls;
}

// Reading and kind cells hold combo boxes; the cast yields null for a cell without one.
QComboBox* Box(TemplateEditor& editor, int row, int column) {
    return qobject_cast<QComboBox*>(editor.Table()->cellWidget(row, column));
}
// Plain cells are table items, which must already exist for the row.
void SetCell(TemplateEditor& editor, int row, int column, const QString& text) {
    editor.Table()->item(row, column)->setText(text);
}

TEST(TemplateEditor, ShowsEveryRuleAndReadsItBackUnchanged) {
    // Row 0 of this default template is the supply range and row 3 a held rule with a GPS "also"
    // condition, which the checks below rely on.
    const checks::CheckTemplate t = checks::DefaultTemplate({3, 0, 0, 0, 0, 0, 0, 0});
    TemplateEditor editor(t, Decls());
    ASSERT_EQ(editor.Table()->rowCount(), static_cast<int>(t.rules.size()));
    EXPECT_EQ(Box(editor, 0, TemplateEditor::kReading)->currentText(), "inputs.supply.v");
    EXPECT_EQ(editor.Table()->item(0, TemplateEditor::kMin)->text(), "11.5");
    EXPECT_EQ(Box(editor, 3, TemplateEditor::kKind)->currentText(), "удержание");
    EXPECT_EQ(Box(editor, 3, TemplateEditor::kAlsoReading)->currentText(), "gps.fix");
    EXPECT_EQ(editor.Table()->item(3, TemplateEditor::kSeconds)->text(), "30");
    QString problem;
    const auto back = editor.Edited(&problem);
    ASSERT_TRUE(back) << problem.toStdString();
    // Comparing serialized JSON checks every field of every rule at once, not just the ones
    // inspected above.
    EXPECT_EQ(checks::TemplateJson(*back), checks::TemplateJson(t));
}

TEST(TemplateEditor, ARowAddedAndFilledInBecomesARule) {
    TemplateEditor editor(checks::DefaultTemplate({}), Decls());
    const int rows = editor.Table()->rowCount();
    editor.AddClick();
    ASSERT_EQ(editor.Table()->rowCount(), rows + 1);
    // The kind column is left untouched, so a new row is expected to default to a range rule.
    Box(editor, rows, TemplateEditor::kReading)->setEditText(QStringLiteral("can.coolant_temp"));
    SetCell(editor, rows, TemplateEditor::kMin, QStringLiteral("-40"));
    // "110,5" must parse as 110.5, the same as "110.5".
    SetCell(editor, rows, TemplateEditor::kMax, QStringLiteral("110,5"));  // a comma as decimal separator too
    SetCell(editor, rows, TemplateEditor::kTitle, QStringLiteral("Охлаждающая жидкость"));
    editor.findChild<QSpinBox*>(QStringLiteral("edTemplateTimeLimit"))->setValue(300);
    // Calling accept() runs the same validation as the dialog's OK button; Result() is read only
    // after it succeeds.
    editor.accept();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const checks::CheckRule& rule = editor.Result().rules.back();
    EXPECT_EQ(rule.kind, checks::RuleKind::Range);
    EXPECT_EQ(rule.condition.reading.Key(), "can.coolant_temp");
    EXPECT_EQ(rule.condition.limits.min, -40);
    EXPECT_EQ(rule.condition.limits.max, 110.5);
    EXPECT_EQ(rule.title, "Охлаждающая жидкость");
    EXPECT_EQ(editor.Result().timeLimitS, 300);
}

struct WrongRow {
    const char* name;
    int column;
    const char* text;
    const char* problem;
};

TEST(TemplateEditor, AWrongRowKeepsTheDialogOpenAndNamesTheRowAndTheProblem) {
    // Row numbers in problems count from 1, so "Строка 1" is table row 0. That row's default
    // maximum is 30, so a minimum of 40 exceeds it.
    const WrongRow rows[] = {
        {"MinAboveMax", TemplateEditor::kMin, "40", "Строка 1: минимум 40 больше максимума 30"},
        {"NotANumber", TemplateEditor::kMax, "тридцать", "Строка 1: «тридцать» не число"},
        {"UnknownReading", TemplateEditor::kReading, "inputs.supply.volts",
         "Строка 1: неизвестное показание «inputs.supply.volts»"},
    };
    for (const WrongRow& row : rows) {
        SCOPED_TRACE(row.name);
        const checks::CheckTemplate t = checks::DefaultTemplate({});
        TemplateEditor editor(t, Decls());
        // The reading lives in a combo box, while the other columns are table items, so each kind
        // of cell needs its own setter.
        if (row.column == TemplateEditor::kReading)
            Box(editor, 0, row.column)->setEditText(QString::fromUtf8(row.text));
        else
            SetCell(editor, 0, row.column, QString::fromUtf8(row.text));
        editor.accept();
        EXPECT_NE(editor.result(), QDialog::Accepted);
        const QString shown = editor.findChild<QLabel*>(QStringLiteral("lblTemplateProblem"))->text();
        // Only the start is compared, since further text may follow the row's problem.
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(row.problem))) << shown.toStdString();
        // A refused accept leaves Result() equal to the template the editor was given.
        EXPECT_EQ(checks::TemplateJson(editor.Result()), checks::TemplateJson(t)) << "nothing taken";
    }
}

TEST(TemplateEditor, RowsMoveUpAndDownWithEverythingTheyHold) {
    TemplateEditor editor(checks::DefaultTemplate({}), Decls());
    // The current cell selects which row UpClick moves; rows 2 and 3 are a GPS antenna rule and
    // the held rule.
    editor.Table()->setCurrentCell(3, TemplateEditor::kTitle);
    editor.UpClick();
    QString problem;
    const auto moved = editor.Edited(&problem);
    ASSERT_TRUE(moved) << problem.toStdString();
    EXPECT_EQ(moved->rules[2].kind, checks::RuleKind::Held);
    EXPECT_EQ(moved->rules[2].also->reading.Key(), "gps.fix");
    EXPECT_EQ(moved->rules[3].condition.reading.Key(), "gps.antenna");
    // The selection follows the moved row, so the RemoveClick below removes the held rule, now row
    // 2.
    EXPECT_EQ(editor.Table()->currentRow(), 2);
    editor.RemoveClick();
    EXPECT_EQ(editor.Edited(&problem)->rules.size(), moved->rules.size() - 1);
}

}  // namespace
