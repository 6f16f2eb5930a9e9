#pragma once
// Where recordings go and what they are called:
// <documents>/Orvantrix/<tracker>_<YYYY-MM-DD_HH-MM-SS>.orvtrace.

#include <QDateTime>
#include <QString>

// The folder recordings are kept in: "Orvantrix" in the desktop's documents folder.
QString RecordingsFolder();
// The file name for a recording of tracker begun at local; characters a file name should not hold in the
// tracker's number become "_". attempt > 0 adds "-<attempt>" for a name that is taken.
QString RecordingFileName(const QString& tracker, const QDateTime& local, int attempt = 0);
inline const QString kRecordingSuffix = QStringLiteral(".orvtrace");
