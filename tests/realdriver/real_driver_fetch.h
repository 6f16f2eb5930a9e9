#pragma once
// FTDI's D2XX library for Linux, fetched from npm and linked into the build tree at test time by
// fetch_ftdi_d2xx.sh. Nothing of it is kept in the source tree.

#include <QString>
#include <QStringList>

struct FetchedDriver {
    enum class State { Ready, Unavailable, Failed };
    State state = State::Failed;
    QString library;  // the linked libftd2xx.so, when ready
    QString message;  // why not, otherwise
};

// Runs the fetch script into dir; it reuses what an earlier run made there.
FetchedDriver FetchRealDriver(const QString& dir = QStringLiteral(ORV_FTDI_REAL_DIR));

// The exit code and the error output of one run of the fetch script, with extra environment variables.
struct FetchRun {
    int exitCode = -1;
    QString output;
    QString errors;
};
FetchRun RunFetchScript(const QString& dir, const QStringList& extraEnvironment = {});
