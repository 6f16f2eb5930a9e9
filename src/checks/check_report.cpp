/*
 * Builds a check report from a check run and the tracker's identity, then writes it as indented
 * JSON in which machine keys stay fixed and words for people pass through Translated. MakeReport
 * pairs rules with outcomes by index; ReportJson reads only the report. The time helpers give
 * local text for display and UTC ISO text with milliseconds for files, and ReportFileBase makes a
 * file-name stem from the device's number.
 */
#include "checks/check_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/phrase.h"

namespace checks {
namespace {

constexpr int kReportSchema = 1;
// At most this many characters of the tracker number go into a file name, before any are replaced.
constexpr qsizetype kNumberLength = 64;

// A missing time is written as JSON null, not as an empty string or 0.
QJsonValue OptionalTime(const std::optional<ReadingTime>& time) {
    return time ? QJsonValue(UtcTimeText(*time)) : QJsonValue(QJsonValue::Null);
}

}  // namespace

CheckReport MakeReport(const CheckRun& run, const TrackerIdentity& tracker, const QString& operatorName,
                       const QString& vehicle, const QString& recording, ReadingTime created) {
    CheckReport report;
    report.tracker = tracker;
    report.operatorName = operatorName;
    report.vehicle = vehicle;
    report.templateName = run.Template().name;
    report.recording = recording;
    report.created = created;
    report.started = run.FirstTime();
    report.ended = run.LastTime();
    const std::vector<CheckRule>& rules = run.Template().rules;
    // Rules and outcomes are paired by index, and lines stop at the shorter list, so a rule
    // without an outcome gets no line.
    for (std::size_t i = 0; i < rules.size() && i < run.Outcomes().size(); ++i) {
        const RuleOutcome& outcome = run.Outcomes()[i];
        ReportLine line{.title = rules[i].Title(),
                        .reading = rules[i].condition.reading.Key(),
                        .kind = rules[i].kind,
                        .requirement = rules[i].Requirement(),
                        .verdict = outcome.verdict,
                        .value = outcome.value,
                        .valueWords = outcome.valueWords};
        // A waiting rule has no deciding moment, so its time stays empty and is written as null.
        if (outcome.verdict != Verdict::Waiting) line.time = outcome.time;
        report.lines.push_back(line);
    }
    report.overall = run.Overall();
    return report;
}

QByteArray ReportJson(const CheckReport& report) {
    QJsonArray rules;
    for (const ReportLine& line : report.lines) {
        QJsonObject object;
        object.insert(QStringLiteral("title"), Translated(line.title));
        object.insert(QStringLiteral("reading"), line.reading);
        object.insert(QStringLiteral("kind"), KindKey(line.kind));
        object.insert(QStringLiteral("requirement"), Translated(line.requirement));
        object.insert(QStringLiteral("verdict"), VerdictKey(line.verdict));
        object.insert(QStringLiteral("verdict_text"), Translated(VerdictText(line.verdict)));
        // A missing value is written as null, keeping a gap apart from a measured zero.
        object.insert(QStringLiteral("value"),
                      line.value ? QJsonValue(*line.value) : QJsonValue(QJsonValue::Null));
        object.insert(QStringLiteral("value_text"), line.valueWords.Shown());
        object.insert(QStringLiteral("time"), OptionalTime(line.time));
        rules.append(object);
    }
    QJsonObject tracker;
    tracker.insert(QStringLiteral("number"), report.tracker.number);
    tracker.insert(QStringLiteral("firmware"), report.tracker.firmware);
    tracker.insert(QStringLiteral("hardware"), report.tracker.hardware);
    QJsonObject object;
    object.insert(QStringLiteral("schema"), kReportSchema);
    object.insert(QStringLiteral("tracker"), tracker);
    object.insert(QStringLiteral("created"), UtcTimeText(report.created));
    object.insert(QStringLiteral("started"), OptionalTime(report.started));
    object.insert(QStringLiteral("ended"), OptionalTime(report.ended));
    object.insert(QStringLiteral("operator"), report.operatorName);
    object.insert(QStringLiteral("vehicle"), report.vehicle);
    object.insert(QStringLiteral("template"), Translated(report.templateName));
    // An empty recording, as for a live tracker, becomes null.
    object.insert(QStringLiteral("recording"),
                  report.recording.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(report.recording));
    object.insert(QStringLiteral("rules"), rules);
    object.insert(QStringLiteral("overall"), VerdictKey(report.overall));
    object.insert(QStringLiteral("overall_text"), Translated(VerdictText(report.overall)));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString LocalTimeText(ReadingTime time) {
    // Converted to local time for display: day first, 24-hour clock, no milliseconds.
    return QDateTime::fromMSecsSinceEpoch(time).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString UtcTimeText(ReadingTime time) {
    // Read as UTC and written as ISO 8601 with milliseconds and a trailing "Z".
    return QDateTime::fromMSecsSinceEpoch(time, Qt::UTC).toString(Qt::ISODateWithMs);
}

QString ReportFileBase(const QString& trackerNumber, const QDateTime& when) {
    QString number;
    // Each character outside ASCII letters, digits, "-" and "_" becomes "_", one for one, so "AB
    // 12/3" gives "AB_12_3"; Cyrillic letters are replaced too.
    for (QChar c : trackerNumber.left(kNumberLength)) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                           u == u'-' || u == u'_';
        number += plain ? c : QLatin1Char('_');
    }
    // Only an empty number falls back to "tracker"; one of replaced characters alone stays as
    // underscores.
    if (number.isEmpty()) number = QStringLiteral("tracker");
    // Dashes in place of ":" keep the time usable in file names on Windows.
    return number + QLatin1Char('_') + when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

}  // namespace checks
