/*
 * A modal dialog that edits a check template as a table with one row per rule. Each row holds
 * plain text items plus three combo boxes: the reading, the rule kind and the optional second
 * reading. The constructor fills the rows through AddRow and SetRow. OK runs accept, which calls
 * Edited to rebuild every rule from the cells, resolve the reading keys with FindReading and pass
 * each rule through RuleProblem. It then stores the template in result_, or shows the first row's
 * problem in red and keeps the dialog open. Moving a row swaps cell contents, while the cell
 * widgets stay in place.
 */
#include "checks/template_editor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/phrase.h"
#include "checks/reading_catalogue.h"
#include "ui/shown_text.h"

namespace checks {
namespace {

// The order in which kinds appear in each row's kind box. Only these kinds can be chosen.
constexpr RuleKind kKinds[] = {RuleKind::Range, RuleKind::Seen, RuleKind::Changed, RuleKind::Held,
                               RuleKind::IButton};

// Every key a rule may name: each instance of a numbered reading, and "*" for any instance of a numbered or
// dynamic one (a dynamic reading's own instance is typed in).
QComboBox* ReadingBox(const ReadingDecls& decls, bool withNone) {
    // Editable, so a key missing from the list, such as a dynamic reading's own instance text, can
    // be typed in. NoInsert keeps typed keys out of the list.
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    if (withNone) box->addItem(QString());
    // Example: a numbered reading with count 2 gives three entries, instance 1, instance 2 and
    // "*". A single reading gives its plain key. Each entry's tooltip is the reading's translated
    // name.
    for (const ReadingDecl* decl : decls) {
        std::vector<ReadingRef> refs;
        if (decl->Numbered()) {
            for (int n = 1; n <= decl->count; ++n)
                refs.push_back({.decl = decl, .instance = static_cast<std::uint32_t>(n)});
        }
        if (decl->Numbered() || decl->Dynamic()) {
            refs.push_back({.decl = decl, .anyInstance = true});
        } else {
            refs.push_back({.decl = decl});
        }
        for (const ReadingRef& ref : refs) {
            box->addItem(ref.Key());
            box->setItemData(box->count() - 1, Translated(ref.Name()), Qt::ToolTipRole);
        }
    }
    return box;
}

// An absent limit shows as an empty cell, and ParseLimit reads an empty cell back as no limit.
QString LimitText(const std::optional<double>& value) {
    return value ? NumberText(*value) : QString();
}

// A number typed with a point or a comma; nothing for an empty cell; false for anything else.
bool ParseLimit(const QString& text, std::optional<double>* value) {
    // Examples: " 12,5 " gives 12.5 and true. An empty cell gives nothing and true. "abc" or a
    // non-finite number gives nothing and false.
    QString t = text.trimmed();
    value->reset();
    if (t.isEmpty()) return true;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (ok && std::isfinite(number)) *value = number;
    return value->has_value();
}

}  // namespace

// decls_ keeps a reference, so decls must outlive the dialog. result_ starts as the given
// template, so Result returns it unchanged until OK succeeds.
TemplateEditor::TemplateEditor(const CheckTemplate& checkTemplate, const ReadingDecls& decls, QWidget* parent)
    : QDialog(parent), decls_(decls), result_(checkTemplate) {
    setObjectName(QStringLiteral("TemplateEditor"));
    setWindowTitle(Phrase("checks", "Шаблон проверки"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edName_ = new QLineEdit(this);
    edName_->setObjectName(QStringLiteral("edTemplateName"));
    edName_->setMaxLength(kMaxTextLength);
    // The built-in template's name reads in the language in use; the Russian stays behind it.
    ShowText(edName_, checkTemplate.name);
    edTimeLimit_ = new QSpinBox(this);
    edTimeLimit_->setObjectName(QStringLiteral("edTemplateTimeLimit"));
    // Whole seconds from 1 to kMaxTimeLimitS. The spin box clamps any stored value outside that
    // range.
    edTimeLimit_->setRange(1, kMaxTimeLimitS);
    // Shown while the dialog is open: no change of language reaches it past its modal loop.
    edTimeLimit_->setSuffix(QLatin1Char(' ') + Translated(Phrase("checks", "с")));
    edTimeLimit_->setValue(checkTemplate.timeLimitS);
    form->addRow(Phrase("checks", "Название:"), edName_);
    form->addRow(Phrase("checks", "Время на трекер (поточная проверка):"), edTimeLimit_);
    column->addLayout(form);

    // The column count and the header order follow the Column enum. A new column needs both an
    // enum entry and a label here.
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("tblTemplateRules"));
    table_->setHorizontalHeaderLabels({Phrase("checks", "Название"), Phrase("checks", "Показание"),
                                       Phrase("checks", "Вид"), Phrase("checks", "Мин"),
                                       Phrase("checks", "Макс"), Phrase("checks", "Секунд"),
                                       Phrase("checks", "Код ключа"), Phrase("checks", "И показание"),
                                       Phrase("checks", "И мин"), Phrase("checks", "И макс")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const CheckRule& rule : checkTemplate.rules) AddRow(rule);
    column->addWidget(table_, 1);

    auto* rowButtons = new QHBoxLayout;
    // Each button is tied to its slot through a member-function pointer.
    const struct {
        QString text;
        void (TemplateEditor::*click)();
    } buttons[] = {{Phrase("checks", "Добавить"), &TemplateEditor::AddClick},
                   {Phrase("checks", "Удалить"), &TemplateEditor::RemoveClick},
                   {Phrase("checks", "Выше"), &TemplateEditor::UpClick},
                   {Phrase("checks", "Ниже"), &TemplateEditor::DownClick}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.text, this);
        connect(button, &QPushButton::clicked, this, b.click);
        rowButtons->addWidget(button);
    }
    rowButtons->addStretch(1);
    column->addLayout(rowButtons);

    lblProblem_ = new QLabel(this);
    lblProblem_->setObjectName(QStringLiteral("lblTemplateProblem"));
    lblProblem_->setWordWrap(true);
    QPalette red = lblProblem_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblProblem_->setPalette(red);
    column->addWidget(lblProblem_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &TemplateEditor::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TemplateEditor::reject);
    column->addWidget(box);
    resize(1100, 480);
    // Made on first use, after the main window showed its texts.
    ShowAllTexts(this);
}

// Every cell gets an item, even under a combo box, so table_->item is never null in SetRow, Edited
// or MoveRow.
void TemplateEditor::AddRow(const CheckRule& rule) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    for (int c = 0; c < kColumns; ++c) table_->setItem(row, c, new QTableWidgetItem);
    table_->setCellWidget(row, kReading, ReadingBox(decls_, false));
    table_->setCellWidget(row, kAlsoReading, ReadingBox(decls_, true));
    auto* kind = new QComboBox;
    // The kind box stores each kind's key as item data. Rows are then selected and read by key,
    // not by the translated name on screen.
    for (RuleKind k : kKinds) kind->addItem(KindName(k), KindKey(k));
    ShowAllTexts(kind);
    table_->setCellWidget(row, kKind, kind);
    SetRow(row, rule);
}

// Readings are set as edit text rather than by index, so a typed key absent from the list still
// shows. Seconds appear only for a Held rule, and the second reading's cells stay blank when
// rule.also is unset.
void TemplateEditor::SetRow(int row, const CheckRule& rule) {
    ShowItemText(table_->item(row, kTitle), rule.title);
    static_cast<QComboBox*>(table_->cellWidget(row, kReading))->setEditText(rule.condition.reading.Key());
    auto* kind = static_cast<QComboBox*>(table_->cellWidget(row, kKind));
    kind->setCurrentIndex(kind->findData(KindKey(rule.kind)));
    table_->item(row, kMin)->setText(LimitText(rule.condition.limits.min));
    table_->item(row, kMax)->setText(LimitText(rule.condition.limits.max));
    table_->item(row, kSeconds)
        ->setText(rule.kind == RuleKind::Held ? QString::number(rule.seconds) : QString());
    table_->item(row, kCode)->setText(rule.code);
    static_cast<QComboBox*>(table_->cellWidget(row, kAlsoReading))
        ->setEditText(rule.also ? rule.also->reading.Key() : QString());
    table_->item(row, kAlsoMin)->setText(rule.also ? LimitText(rule.also->limits.min) : QString());
    table_->item(row, kAlsoMax)->setText(rule.also ? LimitText(rule.also->limits.max) : QString());
}

// Only title, kind and code are read here. Edited fills in the readings, limits and seconds. An
// unknown kind key falls back to Seen.
CheckRule TemplateEditor::RowRule(int row) const {
    CheckRule rule;
    // The Russian behind a title shown translated; a title typed in as it stands.
    rule.title = SourceText(table_->item(row, kTitle)).trimmed();
    const auto* kind = static_cast<const QComboBox*>(table_->cellWidget(row, kKind));
    rule.kind = KindFromKey(kind->currentData().toString()).value_or(RuleKind::Seen);
    rule.code = table_->item(row, kCode)->text().trimmed();
    return rule;
}

// Checks run in order: no rows, too many rows, then each row from the top. The first failure stops
// and is reported with a 1-based row number, so the top row is row 1.
std::optional<CheckTemplate> TemplateEditor::Edited(QString* problem) const {
    CheckTemplate edited;
    edited.name = SourceText(edName_).trimmed();
    edited.timeLimitS = edTimeLimit_->value();
    const auto fail = [problem](int row, const QString& text) {
        if (problem) *problem = Phrase("checks", "Строка %1: %2.").arg(QString::number(row + 1), text);
        return std::nullopt;
    };
    if (table_->rowCount() == 0) {
        if (problem) *problem = Phrase("checks", "В шаблоне нет правил.");
        return std::nullopt;
    }
    if (table_->rowCount() > kMaxRules) {
        if (problem) *problem = Phrase("checks", "В шаблоне больше %1 правил.").arg(kMaxRules);
        return std::nullopt;
    }
    for (int row = 0; row < table_->rowCount(); ++row) {
        CheckRule rule = RowRule(row);
        const QString key =
            static_cast<const QComboBox*>(table_->cellWidget(row, kReading))->currentText().trimmed();
        const QString alsoKey =
            static_cast<const QComboBox*>(table_->cellWidget(row, kAlsoReading))->currentText().trimmed();
        if (key.isEmpty()) return fail(row, Phrase("checks", "не указано показание"));
        const std::optional<ReadingRef> reading = FindReading(decls_, key);
        if (!reading) return fail(row, Phrase("checks", "неизвестное показание «%1»").arg(key));
        rule.condition.reading = *reading;
        // Limits are read only for Range and Held rules. For other kinds min and max stay empty,
        // whatever the cells hold.
        const bool limits = rule.kind == RuleKind::Range || rule.kind == RuleKind::Held;
        for (const auto& [column, target] :
             {std::pair{kMin, &rule.condition.limits.min}, std::pair{kMax, &rule.condition.limits.max}}) {
            const QString text = table_->item(row, column)->text();
            if (limits && !ParseLimit(text, target))
                return fail(row, Phrase("checks", "«%1» не число").arg(text));
        }
        // A Held rule needs whole seconds. A second reading is taken only here, so for other kinds
        // the second reading's cells are ignored.
        if (rule.kind == RuleKind::Held) {
            const QString text = table_->item(row, kSeconds)->text().trimmed();
            bool ok = false;
            rule.seconds = text.toInt(&ok);
            if (!ok) return fail(row, Phrase("checks", "для удержания нужно время в секундах"));
            // An empty second reading leaves rule.also unset. When set, each of its limits must be
            // a number or empty.
            if (!alsoKey.isEmpty()) {
                const std::optional<ReadingRef> also = FindReading(decls_, alsoKey);
                if (!also) return fail(row, Phrase("checks", "неизвестное показание «%1»").arg(alsoKey));
                Condition condition{*also, {}};
                for (const auto& [column, target] : {std::pair{kAlsoMin, &condition.limits.min},
                                                     std::pair{kAlsoMax, &condition.limits.max}}) {
                    const QString text = table_->item(row, column)->text();
                    if (!ParseLimit(text, target))
                        return fail(row, Phrase("checks", "«%1» не число").arg(text));
                }
                rule.also = condition;
            }
        }
        // The key code is kept only for iButton rules.
        if (rule.kind != RuleKind::IButton) rule.code.clear();
        // Last comes RuleProblem's own verdict on the assembled rule. Its text follows the row
        // number.
        const QString ruleProblem = RuleProblem(rule);
        if (!ruleProblem.isEmpty()) return fail(row, ruleProblem);
        edited.rules.push_back(rule);
    }
    return edited;
}

// On failure the dialog stays open and result_ keeps its previous value.
void TemplateEditor::accept() {
    QString problem;
    const std::optional<CheckTemplate> edited = Edited(&problem);
    if (!edited) {
        ShowText(lblProblem_, problem);
        return;
    }
    result_ = *edited;
    QDialog::accept();
}

// A new row is a Range rule with default fields, and the current cell moves to its reading box.
void TemplateEditor::AddClick() {
    AddRow(CheckRule{.kind = RuleKind::Range});
    table_->setCurrentCell(table_->rowCount() - 1, kReading);
}

// With no current row (-1), nothing is removed.
void TemplateEditor::RemoveClick() {
    const int row = table_->currentRow();
    if (row >= 0) table_->removeRow(row);
}

// At the top row the target is -1, and MoveRow ignores it.
void TemplateEditor::UpClick() {
    MoveRow(table_->currentRow(), table_->currentRow() - 1);
}

// At the bottom row the target equals rowCount, and MoveRow ignores it.
void TemplateEditor::DownClick() {
    MoveRow(table_->currentRow(), table_->currentRow() + 1);
}

// Each row is captured column by column as the kind box's key, the other boxes' edit text or an
// item's source text. The lists are then written back crosswise. A translated title therefore
// moves with its source and is shown translated again by ShowItemText. The current cell follows
// the moved row.
void TemplateEditor::MoveRow(int from, int to) {
    if (from < 0 || to < 0 || from >= table_->rowCount() || to >= table_->rowCount()) return;
    // Rows swap what they hold; the widgets stay where they are.
    const auto texts = [this](int row) {
        QStringList list;
        for (int c = 0; c < kColumns; ++c) {
            if (auto* box = qobject_cast<QComboBox*>(table_->cellWidget(row, c)))
                list << (c == kKind ? box->currentData().toString() : box->currentText());
            else
                list << SourceText(table_->item(row, c));
        }
        return list;
    };
    const QStringList a = texts(from), b = texts(to);
    const auto put = [this](int row, const QStringList& list) {
        for (int c = 0; c < kColumns; ++c) {
            if (auto* box = qobject_cast<QComboBox*>(table_->cellWidget(row, c))) {
                if (c == kKind)
                    box->setCurrentIndex(box->findData(list[c]));
                else
                    box->setEditText(list[c]);
            } else {
                ShowItemText(table_->item(row, c), list[c]);
            }
        }
    };
    put(from, b);
    put(to, a);
    table_->setCurrentCell(to, table_->currentColumn());
}

}  // namespace checks
