/*
 * Shows a check run as a live list of rules with their verdicts, values and an overall line, and
 * saves or prints its report. The constructor builds the widgets, wires the buttons and the
 * default dialogs, picks the built-in template and then registers the window as a reading
 * listener. Each applied view goes straight into the CheckRun, and a single-shot timer gathers the
 * list redraws, each of which also emits RunChanged. A template change replaces run_ and goes
 * through Restart, which rebuilds the rows in ShowTemplate before ShowOutcomes fills their verdict
 * columns. Every question, message, template edit and printer choice goes through the replaceable
 * dialogs_ functions.
 */
#include "checks/check_window.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/phrase.h"
#include "checks/default_template.h"
#include "checks/reading_catalogue.h"
#include "checks/report_document.h"
#include "checks/report_files.h"
#include "checks/template_editor.h"
#include "ui/shown_text.h"

namespace checks {
namespace {

// Column indices of lvCheckRules; their order must match the header labels set in Build, and
// kColumns is one past the last.
enum Column { kTitle, kRequirement, kVerdict, kValue, kTime, kLatest, kColumns };
// Upper bound on typed text, used both as the line edits' maximum length and as the cut made by
// OneLine.
constexpr int kFieldLength = 100;

// ReadingTime is read as milliseconds since the epoch and shown as a local wall-clock time such as
// 13:05:09, without the date.
QString ClockText(ReadingTime time) {
    return QDateTime::fromMSecsSinceEpoch(time).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

// The object name lets findChild in SetProductionMode, and tests, find the button.
QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLabel* Label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Only WindowText changes, the role a QLabel draws its text with.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Texts typed into the fields go into a settings file line and a report: one line of ordinary text.
QString OneLine(const QString& text) {
    // Each control character, line separator or paragraph separator becomes a space, so "A\nB"
    // becomes "A B".
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    // Trimming comes before the cut, so leading spaces do not use up part of the kFieldLength
    // characters.
    return line.trimmed().left(kFieldLength);
}

}  // namespace

// Kept untranslated; each use passes it through Translated.
const QString CheckWindow::kCaption = Phrase("checks", "Проверка установки");

// Waiting breaks out to the grey return, which also covers any value outside the enum.
QColor VerdictColour(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return QColor(0x1b, 0x7f, 0x2a);
        case Verdict::Fail:
            return QColor(0xc0, 0x16, 0x1b);
        case Verdict::Waiting:
            break;
    }
    return QColor(0x80, 0x80, 0x80);
}

// decls_ is the flattened list of declared readings that template files are loaded against and the
// editor offers.
CheckWindow::CheckWindow(CheckHost& host, const ReadingTabs& readings, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), decls_(Flatten(readings)) {
    setObjectName(QStringLiteral("CheckWindow"));
    setWindowTitle(kCaption);
    Build();
    // Single-shot with interval 0, the timer fires once control is back in the event loop, so many
    // views applied in one pass give one redraw.
    redraw_.setSingleShot(true);
    redraw_.setInterval(0);
    connect(&redraw_, &QTimer::timeout, this, &CheckWindow::Redraw);
    dialogs_.chooseFile = [this](FileQuestion question, const QString& suggested) {
        const QString templates = Translated(Phrase("checks", "Шаблоны проверки (*.json);;Все файлы (*)"));
        switch (question) {
            case FileQuestion::OpenTemplate:
                return QFileDialog::getOpenFileName(this, Translated(Phrase("checks", "Открыть шаблон")),
                                                    suggested, templates);
            case FileQuestion::SaveTemplate:
                return QFileDialog::getSaveFileName(this, Translated(Phrase("checks", "Сохранить шаблон")),
                                                    suggested, templates);
            case FileQuestion::SaveReport:
                // Whether to replace is asked for the PDF and the JSON together, below.
                return QFileDialog::getSaveFileName(this, Translated(Phrase("checks", "Сохранить отчёт")),
                                                    suggested,
                                                    Translated(Phrase("checks", "Отчёт PDF (*.pdf)")),
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
        }
        // Reached only for a value outside the enum; an empty path means cancel.
        return QString();
    };
    // Questions and messages come in Russian and are shown translated.
    dialogs_.confirm = [this](const QString& text) {
        // Only a Yes answer counts as consent; closing the box counts as No.
        return QMessageBox::question(this, Translated(kCaption), Translated(text)) == QMessageBox::Yes;
    };
    dialogs_.message = [this](const QString& text) {
        QMessageBox::warning(this, Translated(kCaption), Translated(text));
    };
    // A cancelled editor gives nullopt, and the caller keeps the current template.
    dialogs_.editTemplate = [this](const CheckTemplate& current) -> std::optional<CheckTemplate> {
        TemplateEditor editor(current, decls_, this);
        if (editor.exec() != QDialog::Accepted) return std::nullopt;
        return editor.Result();
    };
    dialogs_.choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    // The run and its rows exist before the window is registered, so the first view finds a
    // template to apply to.
    UseBuiltInTemplate();
    // Paired with the Remove in the destructor; host_ must outlive this window.
    host_.Listeners().Add(this);
    // Made on first use, after the main window showed its texts.
    ShowAllTexts(this);
}

CheckWindow::~CheckWindow() {
    host_.Listeners().Remove(this);
}

void CheckWindow::Build() {
    // Top to bottom: the template row, the operator and vehicle fields, the recording line, the
    // rule list taking the spare height, the status, overall and last-report lines, and the report
    // buttons.
    auto* column = new QVBoxLayout(this);

    // The template row sits in its own widget so production mode can hide it whole.
    editing_ = new QWidget(this);
    auto* templateRow = new QHBoxLayout(editing_);
    templateRow->setContentsMargins(0, 0, 0, 0);
    templateRow->addWidget(new QLabel(Phrase("checks", "Шаблон:"), editing_));
    lblCheckTemplate = Label(editing_, "lblCheckTemplate");
    templateRow->addWidget(lblCheckTemplate, 1);
    // One entry per template button: object name, Russian text and the slot its click calls.
    const struct {
        const char* name;
        QString text;
        void (CheckWindow::*click)();
    } buttons[] = {
        {"btnCheckOpen", Phrase("checks", "Открыть…"), &CheckWindow::btnCheckOpenClick},
        {"btnCheckSaveTemplate", Phrase("checks", "Сохранить…"), &CheckWindow::btnCheckSaveTemplateClick},
        {"btnCheckEdit", Phrase("checks", "Изменить…"), &CheckWindow::btnCheckEditClick},
        {"btnCheckBuiltIn", Phrase("checks", "Встроенный"), &CheckWindow::btnCheckBuiltInClick},
        {"btnCheckRestart", Phrase("checks", "Начать заново"), &CheckWindow::btnCheckRestartClick},
    };
    for (const auto& b : buttons) {
        QPushButton* button = Button(editing_, b.name, b.text);
        connect(button, &QPushButton::clicked, this, b.click);
        templateRow->addWidget(button);
    }
    column->addWidget(editing_);

    auto* fields = new QGridLayout;
    edCheckOperator = new QLineEdit(this);
    edCheckOperator->setObjectName(QStringLiteral("edCheckOperator"));
    // The maximum length only limits typing; text set from code is cut by OneLine instead.
    edCheckOperator->setMaxLength(kFieldLength);
    edCheckVehicle = new QLineEdit(this);
    edCheckVehicle->setObjectName(QStringLiteral("edCheckVehicle"));
    edCheckVehicle->setMaxLength(kFieldLength);
    fields->addWidget(new QLabel(Phrase("checks", "Оператор:"), this), 0, 0);
    fields->addWidget(edCheckOperator, 0, 1);
    fields->addWidget(new QLabel(Phrase("checks", "Госномер или VIN:"), this), 0, 2);
    fields->addWidget(edCheckVehicle, 0, 3);
    column->addLayout(fields);

    lblCheckRecording = Label(this, "lblCheckRecording");
    // Stays hidden until ShowOutcomes finds a recording in use.
    lblCheckRecording->hide();
    column->addWidget(lblCheckRecording);

    lvCheckRules = new QTreeWidget(this);
    lvCheckRules->setObjectName(QStringLiteral("lvCheckRules"));
    lvCheckRules->setRootIsDecorated(false);
    // Rows only show results; nothing in the list can be selected.
    lvCheckRules->setSelectionMode(QAbstractItemView::NoSelection);
    lvCheckRules->setHeaderLabels({Phrase("checks", "Проверка"), Phrase("checks", "Условие"),
                                   Phrase("checks", "Результат"), Phrase("checks", "Значение"),
                                   Phrase("checks", "Время"), Phrase("checks", "Сейчас")});
    lvCheckRules->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    column->addWidget(lvCheckRules, 1);

    lblCheckStatus = Label(this, "lblCheckStatus");
    // The status and last-report lines start hidden; production mode shows them, and
    // ShowLastReport shows its line on any call.
    lblCheckStatus->hide();
    column->addWidget(lblCheckStatus);
    lblCheckOverall = Label(this, "lblCheckOverall");
    QFont bold = lblCheckOverall->font();
    bold.setBold(true);
    // Four points above the window font; SetProductionMode uses the same step when switched off.
    bold.setPointSize(bold.pointSize() + 4);
    lblCheckOverall->setFont(bold);
    column->addWidget(lblCheckOverall);
    lblCheckLastReport = Label(this, "lblCheckLastReport");
    lblCheckLastReport->hide();
    column->addWidget(lblCheckLastReport);

    auto* reportRow = new QHBoxLayout;
    reportRow->addStretch(1);
    QPushButton* save = Button(this, "btnCheckSaveReport", Phrase("checks", "Сохранить отчёт…"));
    QPushButton* print = Button(this, "btnCheckPrint", Phrase("checks", "Печать…"));
    connect(save, &QPushButton::clicked, this, &CheckWindow::btnCheckSaveReportClick);
    connect(print, &QPushButton::clicked, this, &CheckWindow::btnCheckPrintClick);
    reportRow->addWidget(save);
    reportRow->addWidget(print);
    column->addLayout(reportRow);
    // Default size; production mode enlarges the window to 1100 by 800.
    resize(900, 520);
}

// Only the functions that are set replace the defaults, so a test may override, for example, just
// confirm.
void CheckWindow::SetDialogsForTest(Dialogs dialogs) {
    if (dialogs.chooseFile) dialogs_.chooseFile = std::move(dialogs.chooseFile);
    if (dialogs.confirm) dialogs_.confirm = std::move(dialogs.confirm);
    if (dialogs.message) dialogs_.message = std::move(dialogs.message);
    if (dialogs.editTemplate) dialogs_.editTemplate = std::move(dialogs.editTemplate);
    if (dialogs.choosePrinter) dialogs_.choosePrinter = std::move(dialogs.choosePrinter);
}

void CheckWindow::Applied(const DecodedView& view, ReadingTime time) {
    // After Finish, views are ignored, so the verdicts stay as they were reported.
    if (run_.Finished()) return;
    if (const std::optional<QString> file = host_.PlaybackFile()) {
        // A view is tied to the playback file only when it carries readings; an empty view leaves
        // recording_ as it was.
        if (!view.readings.empty()) recording_ = *file;
    }
    // A redraw is scheduled only when Apply returns true and none is pending, so a burst of views
    // costs one redraw.
    if (run_.Apply(view, time) && !redraw_.isActive()) redraw_.start();
}

void CheckWindow::UseBuiltInTemplate() {
    // The flag is set before Restart because Restart rebuilds the template from it.
    builtIn_ = true;
    Restart();
}

void CheckWindow::UseTemplate(const CheckTemplate& checkTemplate) {
    builtIn_ = false;
    // builtIn_ is false, so Restart keeps this run instead of rebuilding the built-in one.
    run_ = CheckRun(checkTemplate);
    Restart();
}

// The file is checked against decls_; on failure the problem is shown and run_ is left untouched.
bool CheckWindow::OpenTemplateFile(const QString& path) {
    const TemplateResult result = LoadTemplateFile(path, decls_);
    if (!result.loaded) {
        dialogs_.message(result.problem);
        return false;
    }
    UseTemplate(*result.loaded);
    return true;
}

void CheckWindow::Restart() {
    // The built-in template is made anew each time, so LLS addresses changed since the last start
    // are picked up.
    if (builtIn_) run_ = CheckRun(DefaultTemplate(host_.LlsAddresses()));
    run_.Restart();
    // A fresh run has no recording until a view with readings arrives from playback.
    recording_.clear();
    ShowTemplate();
    // Redraw runs at once, not on the timer, and cancels any pending timer shot.
    Redraw();
}

void CheckWindow::Finish(ReadingTime time) {
    run_.Finish(time);
    Redraw();
}

// One row per rule, in template order; ShowOutcomes pairs rows and outcomes by that index.
void CheckWindow::ShowTemplate() {
    ShowText(lblCheckTemplate, run_.Template().name);
    lvCheckRules->clear();
    for (const CheckRule& rule : run_.Template().rules) {
        auto* item = new QTreeWidgetItem(lvCheckRules);
        ShowItemText(item, kTitle, rule.Title());
        ShowItemText(item, kRequirement, rule.Requirement());
        QFont bold = item->font(kVerdict);
        bold.setBold(true);
        item->setFont(kVerdict, bold);
    }
}

void CheckWindow::Redraw() {
    // Stopping the timer keeps a direct Redraw from being followed by a second one for the same
    // state.
    redraw_.stop();
    ShowOutcomes();
    emit RunChanged();
}

void CheckWindow::ShowOutcomes() {
    const std::vector<RuleOutcome>& outcomes = run_.Outcomes();
    // Bounded by both counts, so a list and an outcome vector of different lengths never index
    // past either.
    for (int i = 0; i < lvCheckRules->topLevelItemCount() && i < static_cast<int>(outcomes.size()); ++i) {
        const RuleOutcome& outcome = outcomes[static_cast<std::size_t>(i)];
        QTreeWidgetItem* item = lvCheckRules->topLevelItem(i);
        ShowItemText(item, kVerdict, VerdictText(outcome.verdict));
        item->setForeground(kVerdict, VerdictColour(outcome.verdict));
        // Value and time show only for a decided rule; a waiting rule leaves them blank.
        const bool decided = outcome.verdict != Verdict::Waiting;
        // Values are put into words here, part by part (a unit, an instance's name), and again at a change
        // of language.
        item->setText(kValue, decided ? outcome.valueWords.Shown() : QString());
        item->setText(kTime, decided ? ClockText(outcome.time) : QString());
        // For a waiting rule with a holding start and a known last time, the seconds held are
        // appended: last time 34500 ms and heldSince 4500 ms give 30000 / 1000, so "(30 с)" after
        // the value.
        item->setText(kLatest, outcome.heldSince && !decided && run_.LastTime()
                                   ? Translated(Phrase("checks", "%1 (%2 с)"))
                                         .arg(outcome.lastWords.Shown(),
                                              QString::number((*run_.LastTime() - *outcome.heldSince) / 1000))
                                   : outcome.lastWords.Shown());
    }
    const Verdict overall = run_.Overall();
    ShowText(lblCheckOverall, Phrase("checks", "Итог: %1").arg(VerdictText(overall)));
    SetTextColour(lblCheckOverall, VerdictColour(overall));
    // The recording line is visible only while recording_ is non-empty.
    lblCheckRecording->setVisible(!recording_.isEmpty());
    ShowText(lblCheckRecording, Phrase("checks", "Проверка по записи %1").arg(recording_));
}

void CheckWindow::changeEvent(QEvent* event) {
    // Value and latest texts are set with setText, so a language change has them composed again
    // here before the base handler runs.
    if (event->type() == QEvent::LanguageChange) ShowOutcomes();
    QWidget::changeEvent(event);
}

CheckReport CheckWindow::Report() const {
    // The report takes the run as it is now, the host's tracker identity, the cleaned field texts,
    // the recording and the current system time.
    return MakeReport(run_, host_.Tracker(), OperatorName(), Vehicle(), recording_, SystemReadingTime());
}

QString CheckWindow::OperatorName() const {
    return OneLine(edCheckOperator->text());
}
void CheckWindow::SetOperatorName(const QString& name) {
    // Text set from code goes through the same cleaning as typed text read back.
    edCheckOperator->setText(OneLine(name));
}
QString CheckWindow::Vehicle() const {
    return OneLine(edCheckVehicle->text());
}
void CheckWindow::SetVehicle(const QString& vehicle) {
    edCheckVehicle->setText(OneLine(vehicle));
}

void CheckWindow::SetProductionMode(bool on) {
    editing_->setVisible(!on);
    // Found by the object names given in Build.
    findChild<QPushButton*>(QStringLiteral("btnCheckSaveReport"))->setVisible(!on);
    findChild<QPushButton*>(QStringLiteral("btnCheckPrint"))->setVisible(!on);
    lblCheckStatus->setVisible(on);
    lblCheckLastReport->setVisible(on);
    QFont font = this->font();
    // Switched off, the list keeps the window font's size.
    font.setPointSize(on ? 14 : font.pointSize());
    lvCheckRules->setFont(font);
    QFont large = lblCheckOverall->font();
    // 40 points on the line; off, four above the window font, as Build set it.
    large.setPointSize(on ? 40 : font.pointSize() + 4);
    lblCheckOverall->setFont(large);
    QFont status = lblCheckStatus->font();
    status.setPointSize(on ? 18 : font.pointSize());
    lblCheckStatus->setFont(status);
    // Only turning the mode on resizes; turning it off keeps the larger window.
    if (on) resize(1100, 800);
}

void CheckWindow::ShowStatus(const QString& text, bool isError) {
    ShowText(lblCheckStatus, text);
    // Errors use the Fail red; other text uses the palette's Text colour.
    SetTextColour(lblCheckStatus, isError ? VerdictColour(Verdict::Fail) : palette().color(QPalette::Text));
}

void CheckWindow::ShowLastReport(const QString& text, bool isError) {
    // Showing the line here makes it visible even outside production mode.
    lblCheckLastReport->setVisible(true);
    ShowText(lblCheckLastReport, text);
    SetTextColour(lblCheckLastReport,
                  isError ? VerdictColour(Verdict::Fail) : palette().color(QPalette::Text));
}

QString CheckWindow::SuggestedReportName() const {
    // The tracker number and the current local time give the file base, to which ".pdf" is added.
    return ReportFileBase(host_.Tracker().number, QDateTime::currentDateTime()) + QStringLiteral(".pdf");
}

void CheckWindow::btnCheckOpenClick() {
    const QString path = dialogs_.chooseFile(FileQuestion::OpenTemplate, QString());
    // An empty path is a cancelled dialog.
    if (!path.isEmpty()) OpenTemplateFile(path);
}

void CheckWindow::btnCheckSaveTemplateClick() {
    QString path =
        dialogs_.chooseFile(FileQuestion::SaveTemplate, run_.Template().name + QStringLiteral(".json"));
    if (path.isEmpty()) return;
    // A name typed without a suffix gets ".json": "mine" becomes "mine.json".
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".json");
        // The dialog asked about the name typed, not about this one.
        if (QFileInfo::exists(path) &&
            !dialogs_.confirm(Phrase("checks", "Файл «%1» уже есть. Заменить его?").arg(path)))
            return;
    }
    // SaveTemplateFile returns an empty text on success; any other text is shown as the problem.
    const QString problem = SaveTemplateFile(path, run_.Template());
    if (!problem.isEmpty()) dialogs_.message(problem);
}

void CheckWindow::btnCheckEditClick() {
    const std::optional<CheckTemplate> edited = dialogs_.editTemplate(run_.Template());
    // An edited template, even one started from the built-in one, is used as a custom template
    // from now on.
    if (edited) UseTemplate(*edited);
}

void CheckWindow::btnCheckBuiltInClick() {
    UseBuiltInTemplate();
}

void CheckWindow::btnCheckRestartClick() {
    Restart();
}

void CheckWindow::btnCheckSaveReportClick() {
    const QString chosen = dialogs_.chooseFile(FileQuestion::SaveReport, SuggestedReportName());
    if (chosen.isEmpty()) return;
    // ReportPathsFor gives both the PDF and the JSON path; one question covers replacing either.
    const ReportPaths paths = ReportPathsFor(chosen);
    if (ReportExists(paths) &&
        !dialogs_.confirm(
            Phrase("checks", "Отчёт «%1» или «%2» уже есть. Заменить?").arg(paths.pdf, paths.json)))
        return;
    // The report is made after the question, so it holds the run as it stands at writing.
    const QString problem = WriteReport(Report(), paths);
    if (!problem.isEmpty()) dialogs_.message(problem);
}

void CheckWindow::btnCheckPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Translated(Phrase("checks", "Отчёт о проверке установки")));
    // A cancelled printer dialog prints nothing.
    if (!dialogs_.choosePrinter(printer)) return;
    PaintReport(Report(), printer);
}

}  // namespace checks
