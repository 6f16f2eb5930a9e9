/*
 * Builds where recordings are kept and what each file is called. The folder is a fixed subfolder
 * of the documents location; the name joins a file-safe tracker number, the start time to the
 * second, an optional attempt number and the suffix.
 */
#include "recording/recording_files.h"

#include <QDir>
#include <QStandardPaths>

QString RecordingsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents location reported, the home folder is used instead.
    return QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(QStringLiteral("Orvantrix"));
}

QString RecordingFileName(const QString& tracker, const QDateTime& local, int attempt) {
    QString safe;
    // At most 64 characters; only ASCII letters, digits and "-" are kept, so "AB 1/2" becomes
    // "AB_1_2".
    for (const QChar c : tracker.left(64)) {
        const bool plain = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-');
        safe += plain ? c : QLatin1Char('_');
    }
    if (safe.isEmpty()) safe = QStringLiteral("tracker");
    QString name = safe + QLatin1Char('_') + local.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    // Attempt 3 puts "-3" before the suffix.
    if (attempt > 0) name += QStringLiteral("-%1").arg(attempt);
    return name + kRecordingSuffix;
}
