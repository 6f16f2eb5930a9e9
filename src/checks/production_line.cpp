/*
 * Runs the unattended check cycle on the production line. TrackerIdentified restarts the window's
 * run, starts polling and arms the time-limit timer; a decided run or the timer leads to Finish,
 * which moves to Saving, fixes the verdicts, takes the report and writes it on a one-thread pool.
 * Written, queued back to this object's thread, shows the result and moves to Done. TrackerGone
 * stops the timer, and a tracker gone mid-check returns the line to Idle without a report. state_
 * keeps Finish from running twice, and check_ tags each write so a late result cannot close a
 * later check.
 */
#include "checks/production_line.h"

#include <QDateTime>
#include <QThreadPool>

#include "base/phrase.h"
#include "checks/report_files.h"

namespace checks {

// Tabs come in first-seen order without duplicates; a reading without a declaration is skipped,
// and a rule's second condition is counted too.
QStringList TabsOf(const CheckTemplate& checkTemplate) {
    QStringList tabs;
    const auto add = [&tabs](const ReadingRef& reading) {
        if (reading.decl && !tabs.contains(reading.decl->tab)) tabs << reading.decl->tab;
    };
    for (const CheckRule& rule : checkTemplate.rules) {
        add(rule.condition.reading);
        if (rule.also) add(rule.also->reading);
    }
    return tabs;
}

ProductionLine::ProductionLine(CheckWindow& window, CheckHost& host,
                               const std::optional<CheckTemplate>& checkTemplate, const QString& reportDir,
                               QObject* parent)
    : QObject(parent), window_(window), host_(host), reportDir_(reportDir) {
    if (checkTemplate)
        window_.UseTemplate(*checkTemplate);
    else
        window_.UseBuiltInTemplate();
    window_.SetProductionMode(true);
    window_.ShowStatus(Phrase("checks", "Подключите трекер."), false);
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, &ProductionLine::Finish);
    connect(&window_, &CheckWindow::RunChanged, this, &ProductionLine::RunChanged);
    // One thread, so reports are written one at a time in the order their checks finished.
    pool_.setMaxThreadCount(1);
}

ProductionLine::~ProductionLine() {
    // A report being written is finished first: it is the tracker's only record.
    pool_.waitForDone();
}

void ProductionLine::TrackerIdentified() {
    const TrackerIdentity tracker = host_.Tracker();
    // A tracker without a number starts no check.
    if (tracker.number.isEmpty()) return;
    tracker_ = tracker.number;
    // A new number for this check, so a write still pending from the previous tracker does not
    // move this one to Done.
    ++check_;
    window_.Restart();
    state_ = State::Checking;
    window_.ShowStatus(Phrase("checks", "Проверка трекера %1…").arg(tracker_), false);
    host_.StartPolling(TabsOf(window_.Run().Template()));
    // The limit is in seconds: a timeLimitS of 120 arms the timer for 120000 ms.
    limit_.start(window_.Run().Template().timeLimitS * 1000);
}

void ProductionLine::TrackerGone() {
    // Stopped first, so a gone tracker's check is never finished by the timer; a report already
    // saving is left to complete.
    limit_.stop();
    if (state_ == State::Checking) {
        window_.ShowStatus(
            Phrase("checks", "Трекер %1 отключён до конца проверки, отчёт не сохранён. Подключите трекер.")
                .arg(tracker_),
            true);
        state_ = State::Idle;
    } else if (state_ == State::Done) {
        window_.ShowStatus(Phrase("checks", "Подключите следующий трекер."), false);
    }
}

void ProductionLine::RunChanged() {
    // Only a check in progress finishes here; a redraw during Saving or Done is ignored.
    if (state_ == State::Checking && window_.Run().Decided()) Finish();
}

void ProductionLine::Finish() {
    if (state_ != State::Checking) return;
    // Before the list is redrawn: the redraw reports the run changed, which must not finish it again.
    state_ = State::Saving;
    limit_.stop();
    // Finishing before the report is taken makes rules still waiting count as failed in it.
    window_.Finish(SystemReadingTime());
    const CheckReport report = window_.Report();
    host_.StopPolling();
    window_.ShowStatus(
        Phrase("checks", "Трекер %1: %2. Отчёт сохраняется…").arg(tracker_, VerdictCapitals(report.overall)),
        report.overall != Verdict::Pass);
    // Copies taken here are what the pool thread uses, not members that the next check may change.
    const QString dir = reportDir_;
    const QString base = ReportFileBase(report.tracker.number, QDateTime::currentDateTime());
    const int check = check_;
    pool_.start([this, report, dir, base, check] {
        ReportPaths paths;
        const QString problem = WriteNewReport(report, dir, base, &paths);
        // This object waits for the pool before it goes, so the call finds it.
        QMetaObject::invokeMethod(
            this, [this, pdf = paths.pdf, problem, check] { Written(pdf, problem, check); },
            Qt::QueuedConnection);
    });
}

// The last-report line is updated whatever check the result belongs to.
void ProductionLine::Written(const QString& pdf, const QString& problem, int check) {
    if (problem.isEmpty()) {
        lastReport_ = pdf;
        window_.ShowLastReport(Phrase("checks", "Отчёт сохранён: %1").arg(pdf), false);
    } else {
        window_.ShowLastReport(problem, true);
    }
    // Only the current check, still saving, moves to Done; if tracker 2 was identified while
    // tracker 1's report was writing, check_ is 2 and a result tagged 1 leaves the state alone.
    if (check == check_ && state_ == State::Saving) {
        state_ = State::Done;
        window_.ShowStatus(
            Phrase("checks", "Проверка трекера %1 завершена. Подключите следующий трекер.").arg(tracker_),
            window_.Run().Overall() != Verdict::Pass);
    }
    // An empty pdf in the signal marks a failed write, with problem set.
    emit ReportWritten(problem.isEmpty() ? pdf : QString(), problem);
}

}  // namespace checks
