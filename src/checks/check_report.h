#pragma once
// A check's report as data: who checked which tracker on which vehicle, with which template, every rule with
// its verdict, the value and the time that decided it, and the overall verdict. The PDF and the JSON beside
// it are both made from this. The data keeps the Russian; the words for people go into the files in the
// language in use when they are written.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "base/readings.h"
#include "checks/check_run.h"

namespace checks {

struct TrackerIdentity {
    QString number;  // the serial number its USB bridge reports
    QString firmware;
    QString hardware;
};

struct ReportLine {
    QString title{};
    QString reading{};  // the key
    RuleKind kind = RuleKind::Seen;
    QString requirement{};
    Verdict verdict = Verdict::Waiting;
    std::optional<double> value{};
    ValueWords valueWords{};
    std::optional<ReadingTime> time{};  // none while waiting
};

struct CheckReport {
    TrackerIdentity tracker;
    QString operatorName;
    QString vehicle;  // plate or VIN
    QString templateName;
    QString recording;                          // the recording the check ran on; empty for a live tracker
    ReadingTime created = 0;                    // when the report was made
    std::optional<ReadingTime> started, ended;  // the first and the last reading the check took
    std::vector<ReportLine> lines;
    Verdict overall = Verdict::Waiting;
};

CheckReport MakeReport(const CheckRun& run, const TrackerIdentity& tracker, const QString& operatorName,
                       const QString& vehicle, const QString& recording, ReadingTime created);

// The keys and the machine values (verdict and kind keys, times, numbers) as they always are; titles,
// conditions, verdicts and values in words in the language in use.
QByteArray ReportJson(const CheckReport& report);

// A moment as the report shows it, in local time: "05.01.2026 14:03:22".
QString LocalTimeText(ReadingTime time);
// The same as files write it: "2026-01-05T11:03:22.125Z".
QString UtcTimeText(ReadingTime time);

// "<tracker number>_<date-time>" for a report's files: the number with only letters, digits, "-" and "_"
// kept (it comes from the device), the local time of when.
QString ReportFileBase(const QString& trackerNumber, const QDateTime& when);

}  // namespace checks
