#pragma once
// The production line (`--check TEMPLATE --report DIR`): as soon as a tracker is identified, its check starts
// by itself and the groups the template needs are polled; when every rule is decided or the template's time
// limit has passed, the report (PDF and JSON, "<tracker number>_<date-time>") is saved into DIR, the overall
// verdict is shown large, and the line waits for the next tracker. A tracker pulled out before its check
// ends gets no report.
//
// Nothing here waits on the window's thread: the files are written on a pool thread and the result comes
// back as a queued call.

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <optional>

#include "checks/check_host.h"
#include "checks/check_template.h"
#include "checks/check_window.h"

namespace checks {

// The tabs (object names) whose groups a template's rules read.
QStringList TabsOf(const CheckTemplate& checkTemplate);

class ProductionLine : public QObject {
    Q_OBJECT
  public:
    // window shows the check (a given template, or the built-in one when none); reports go to reportDir.
    ProductionLine(CheckWindow& window, CheckHost& host, const std::optional<CheckTemplate>& checkTemplate,
                   const QString& reportDir, QObject* parent = nullptr);
    ~ProductionLine() override;

    enum class State { Idle, Checking, Saving, Done };
    State CurrentState() const { return state_; }
    // Where the last report went (its PDF), once written.
    QString LastReport() const { return lastReport_; }

  public slots:
    void TrackerIdentified();
    void TrackerGone();

  signals:
    // A report was written (pdf empty and problem set when it could not be).
    void ReportWritten(const QString& pdf, const QString& problem);

  private:
    void RunChanged();
    void Finish();
    void Written(const QString& pdf, const QString& problem, int check);

    CheckWindow& window_;
    CheckHost& host_;
    QString reportDir_;
    State state_ = State::Idle;
    QTimer limit_;
    QString tracker_;  // the number of the tracker being checked
    int check_ = 0;    // counts the checks, so that a late write result finds its own
    QString lastReport_;
    QThreadPool pool_;  // writes the reports, one at a time
};

}  // namespace checks
