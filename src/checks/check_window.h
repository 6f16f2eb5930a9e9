#pragma once
// The installation check list ("Вид" → "Проверка установки"): a non-modal window whose lines are the rules
// of a template, each with its verdict live as the applied views decide it; the operator's name and the
// vehicle typed in; the report saved as PDF and JSON, or printed. The production line shows it large.
//
// It listens to the window's display: the engine takes each view at once (that is quick), the list is
// redrawn on a timer right after.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/reading_listener.h"
#include "checks/check_host.h"
#include "checks/check_report.h"
#include "checks/check_run.h"

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTreeWidget;

namespace checks {

// The colours of a verdict in the list and the overall line: grey, green, red.
QColor VerdictColour(Verdict verdict);

class CheckWindow : public QWidget, public ReadingListener {
    Q_OBJECT
  public:
    // readings: every declared reading, which templates and the editor name.
    CheckWindow(CheckHost& host, const ReadingTabs& readings, QWidget* parent = nullptr);
    ~CheckWindow() override;

    void Applied(const DecodedView& view, ReadingTime time) override;

    // The built-in template, made anew at every start with the LLS addresses the window has then.
    void UseBuiltInTemplate();
    void UseTemplate(const CheckTemplate& checkTemplate);
    // Loads a template file; a problem is shown and nothing changes (false).
    bool OpenTemplateFile(const QString& path);
    bool BuiltIn() const { return builtIn_; }

    // Every rule waiting again; the list redrawn at once.
    void Restart();
    // The check ends: rules still waiting fail.
    void Finish(ReadingTime time);

    const CheckRun& Run() const { return run_; }
    const ReadingDecls& Readings() const { return decls_; }
    // The report of the run as it stands, made now.
    CheckReport Report() const;

    QString OperatorName() const;
    void SetOperatorName(const QString& name);
    QString Vehicle() const;
    void SetVehicle(const QString& vehicle);

    // Production line: large letters, no editing; the line's own status and its last report.
    void SetProductionMode(bool on);
    void ShowStatus(const QString& text, bool isError);
    void ShowLastReport(const QString& text, bool isError);

    // Dialogs, replaced by tests (a modal dialog would wait for a click).
    enum class FileQuestion { OpenTemplate, SaveTemplate, SaveReport };
    struct Dialogs {
        std::function<QString(FileQuestion question, const QString& suggested)> chooseFile;  // "" cancels
        std::function<bool(const QString& text)> confirm;
        std::function<void(const QString& text)> message;
        std::function<std::optional<CheckTemplate>(const CheckTemplate& current)> editTemplate;
        std::function<bool(QPrinter& printer)> choosePrinter;  // false cancels
    };
    void SetDialogsForTest(Dialogs dialogs);

    static const QString kCaption;

  signals:
    // The verdicts changed; sent from the redraw, never from inside a listener call.
    void RunChanged();

  public slots:
    void btnCheckOpenClick();
    void btnCheckSaveTemplateClick();
    void btnCheckEditClick();
    void btnCheckBuiltInClick();
    void btnCheckRestartClick();
    void btnCheckSaveReportClick();
    void btnCheckPrintClick();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Build();
    // The verdicts, values and overall line anew; Redraw also tells that the run changed.
    void Redraw();
    void ShowOutcomes();
    void ShowTemplate();
    QString SuggestedReportName() const;

    CheckHost& host_;
    ReadingDecls decls_;
    CheckRun run_;
    bool builtIn_ = true;
    QString recording_;  // the recording this run took views from
    QTimer redraw_;
    Dialogs dialogs_;

    QLabel* lblCheckTemplate = nullptr;
    QLabel* lblCheckRecording = nullptr;
    QLineEdit* edCheckOperator = nullptr;
    QLineEdit* edCheckVehicle = nullptr;
    QTreeWidget* lvCheckRules = nullptr;
    QLabel* lblCheckOverall = nullptr;
    QLabel* lblCheckStatus = nullptr;
    QLabel* lblCheckLastReport = nullptr;
    QWidget* editing_ = nullptr;  // the template and report buttons, hidden on the production line
};

}  // namespace checks
