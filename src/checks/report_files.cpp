/*
 * Saves a report as a PDF and a JSON file side by side, with permissions rw-r--r--. WriteReport
 * replaces both files through QSaveFile, PDF first, and stops at the first failure. WriteNewReport
 * renders both documents once and tries base, base_2 and so on up to base_1000. For each name it
 * writes each file under a temporary name in the target directory and renames it into place only
 * while the name is still free. Every writer returns a problem phrase naming the path and cause,
 * or an empty string on success.
 */
#include "checks/report_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include "base/phrase.h"
#include "checks/report_document.h"

namespace checks {
namespace {

constexpr QFileDevice::Permissions kReportMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// Candidate names run from base to base_1000.
constexpr int kMaxNameTries = 1000;

QString Failed(const QString& path, const QString& why) {
    return Phrase("checks", "Отчёт «%1» не сохранён: %2.").arg(path, why);
}

// QSaveFile replaces path only on commit, so an open, write or commit failure leaves any earlier
// file untouched. A short write also counts as a failure.
QString Replace(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Failed(path, file.errorString());
    file.setPermissions(kReportMode);
    if (file.write(bytes) != bytes.size() || !file.commit()) return Failed(path, file.errorString());
    return {};
}

// Written beside its place under a temporary name, then given its name only if nothing has it yet.
enum class NewFile { Written, Taken, Failed };
NewFile WriteNew(const QString& path, const QByteArray& bytes, QString* problem) {
    // The temporary file is created in path's own directory, named .report- plus six random
    // characters.
    QTemporaryFile file(QFileInfo(path).absolutePath() + QStringLiteral("/.report-XXXXXX"));
    if (!file.open()) {
        *problem = Failed(path, file.errorString());
        return NewFile::Failed;
    }
    file.setPermissions(kReportMode);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *problem = Failed(path, file.errorString());
        return NewFile::Failed;
    }
    // A name that already exists is reported as Taken before any rename is tried. The destructor
    // then removes the temporary file.
    if (QFileInfo::exists(path)) return NewFile::Taken;
    // A rename that never replaces a file: one made meanwhile under the same name wins.
    if (!file.rename(path)) {
        if (QFileInfo::exists(path)) return NewFile::Taken;
        *problem = Failed(path, file.errorString());
        return NewFile::Failed;
    }
    // Once renamed, the file must outlive this object. Without this call the destructor would
    // delete it, as it does on every earlier return.
    file.setAutoRemove(false);
    return NewFile::Written;
}

}  // namespace

// Only a trailing .pdf, in any case, is cut off: "x.PDF" gives x.pdf and x.json, while "x.txt"
// gives x.txt.pdf and x.txt.json.
ReportPaths ReportPathsFor(const QString& chosen) {
    QString base = chosen;
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) base.chop(4);
    return {base + QStringLiteral(".pdf"), base + QStringLiteral(".json")};
}

bool ReportExists(const ReportPaths& paths) {
    return QFileInfo::exists(paths.pdf) || QFileInfo::exists(paths.json);
}

// The JSON is written only after the PDF succeeds. The first problem is returned.
QString WriteReport(const CheckReport& report, const ReportPaths& paths) {
    const QString problem = Replace(paths.pdf, ReportPdf(report));
    return problem.isEmpty() ? Replace(paths.json, ReportJson(report)) : problem;
}

QString WriteNewReport(const CheckReport& report, const QString& dir, const QString& base,
                       ReportPaths* paths) {
    // Both documents are rendered once, before any name is tried, and reused for every candidate.
    const QByteArray pdf = ReportPdf(report);
    const QByteArray json = ReportJson(report);
    QString problem;
    for (int n = 1; n <= kMaxNameTries; ++n) {
        // Try 1 is base itself, then base_2, base_3 and so on. With report.pdf present, the second
        // try is report_2.
        const QString name = n == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
        const ReportPaths candidate = ReportPathsFor(QDir(dir).filePath(name));
        // A name is skipped if either file of its pair is already there.
        if (ReportExists(candidate)) continue;
        const NewFile written = WriteNew(candidate.pdf, pdf, &problem);
        // A real write failure ends the search. Only a taken name moves on to the next one.
        if (written == NewFile::Failed) return problem;
        if (written == NewFile::Taken) continue;
        switch (WriteNew(candidate.json, json, &problem)) {
            case NewFile::Written:
                if (paths) *paths = candidate;
                return {};
            case NewFile::Failed:
                return problem;
            case NewFile::Taken:
                // The PDF is ours alone: it goes with its JSON to the next free name.
                QFile::remove(candidate.pdf);
                continue;
        }
    }
    // Reached only when all 1000 names were skipped or taken.
    return Failed(QDir(dir).filePath(base), Phrase("checks", "все имена заняты"));
}

}  // namespace checks
