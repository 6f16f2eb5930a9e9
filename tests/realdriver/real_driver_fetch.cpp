/*
 * Runs the fetch script under bash and turns how it ended into a FetchedDriver. RunFetchScript
 * starts from the system environment, overlays each NAME=value entry it is given, and waits up to
 * kScriptMs. If the script outlives that, it kills it and returns only a message, with the exit
 * code left at -1. FetchRealDriver maps exit 0 to Ready, taking the library path from the last
 * line of output. It maps 77 to Unavailable and any other code to Failed, with the error text or,
 * when that is empty, the code itself.
 */
#include "realdriver/real_driver_fetch.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The script's own bounds (the lock, npm) end well within this.
constexpr int kScriptMs = 110000;
constexpr int kUnavailable = 77;

}  // namespace

FetchRun RunFetchScript(const QString& dir, const QStringList& extraEnvironment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : extraEnvironment) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        env.insert(entry.left(equals), entry.mid(equals + 1));
    }
    QProcess script;
    script.setProcessEnvironment(env);
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(ORV_FTDI_FETCH_SCRIPT), dir, QStringLiteral(ORV_FTDI_LINKER)});
    FetchRun run;
    if (!script.waitForFinished(kScriptMs)) {
        script.kill();
        script.waitForFinished();
        run.errors = QStringLiteral("the fetch script did not end within %1 s").arg(kScriptMs / 1000);
        return run;
    }
    // A crash counts as -1, so a script that dies on a signal reads as Failed, never as Ready or
    // Unavailable.
    run.exitCode = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    run.output = QString::fromUtf8(script.readAllStandardOutput()).trimmed();
    run.errors = QString::fromUtf8(script.readAllStandardError()).trimmed();
    return run;
}

FetchedDriver FetchRealDriver(const QString& dir) {
    const FetchRun run = RunFetchScript(dir);
    FetchedDriver fetched;
    if (run.exitCode == 0) {
        fetched.state = FetchedDriver::State::Ready;
        fetched.library = run.output.section(QLatin1Char('\n'), -1);  // the path is its last line
    } else {
        fetched.state =
            run.exitCode == kUnavailable ? FetchedDriver::State::Unavailable : FetchedDriver::State::Failed;
        fetched.message =
            run.errors.isEmpty() ? QStringLiteral("exit code %1").arg(run.exitCode) : run.errors;
    }
    return fetched;
}
