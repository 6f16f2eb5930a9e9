// The real program's command line: --help, --version and a wrong --driver are answered at once, without a
// display; --demo runs on the build's simulator and on nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "app/demo_mode.h"
#include "support/program_sandbox.h"

namespace {

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// The program with no display at all: the toolkit, had it started, would end the program there.
Outcome RunWithoutDisplay(const QStringList& arguments, const QString& program = QStringLiteral(ORV_APP_PATH),
                          const QString& workingDir = QString()) {
    QTemporaryDir runtime;
    QProcessEnvironment env = ProgramEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // A simulator on the loader's search path, which only a run without --demo may use.
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORV_SIMLIB_DIR));
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    Outcome run;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(CommandLine, HelpListsTheOptions) {
    const Outcome run = RunWithoutDisplay({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("orvantrix-control"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("--driver <driver>"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("--trace <file>"))) << run.out.toStdString();
}

TEST(CommandLine, UnknownDriverIsAnErrorWithExitCodeTwo) {
    const Outcome run = RunWithoutDisplay({QStringLiteral("--driver=usb")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Unknown driver \"usb\""))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(CommandLine, VersionPrintsTheProjectVersion) {
    for (const char* option : {"--version", "-v"}) {
        const Outcome run = RunWithoutDisplay({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0) << option << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("1.3.0\n")) << option;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(CommandLine, DemoBesideADriverIsAnErrorWithExitCodeTwo) {
    const Outcome run = RunWithoutDisplay({QStringLiteral("--demo"), QStringLiteral("--driver=kernel")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--demo"))) << run.err.toStdString();
}

// A copy of the program outside its build tree looks for the installed simulator only: neither the
// loader's search path nor the working folder, both leading to a simulator, stands in for it.
TEST(CommandLine, DemoOutsideTheBuildTreeTakesOnlyTheInstalledSimulator) {
    const QString installed = DemoLocations::BuiltIn().installedLibrary;
    if (QFile::exists(installed)) GTEST_SKIP() << installed.toStdString() << " is installed on this machine";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("orvantrix-control"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_SIMLIB_DIR "/libftd2xx.so"),
                            dir.filePath(QStringLiteral("libftd2xx.so"))));
    const Outcome run =
        RunWithoutDisplay({QStringLiteral("--demo")}, program, QStringLiteral(ORV_SIMLIB_DIR));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(installed + QStringLiteral(": not installed"))) << run.err.toStdString();
}

// The control tool's answer about the program in pid, or nothing when it failed.
std::optional<QString> SimTool(const QProcessEnvironment& env, qint64 pid, const QString& command) {
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(ORV_SIMTOOL_PATH), {QStringLiteral("--pid"), QString::number(pid), command});
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The real program from the build tree with --demo and no library path at all: it loads the build's
// simulator, identifies the tracker, and the simulator's control socket is where the tooltip says.
TEST(CommandLine, DemoRunsTheProgramOnTheBuildsSimulator) {
    QTemporaryDir runtime, home;
    ASSERT_TRUE(runtime.isValid() && home.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = ProgramEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(ORV_APP_PATH), {QStringLiteral("--demo")});
    ASSERT_TRUE(app.waitForStarted(10000));
    const qint64 pid = app.processId();
    const QString socket = DemoControlSocketPath(env, pid, getuid());
    EXPECT_EQ(QFileInfo(socket).absolutePath(), runtime.path());

    QElapsedTimer timer;
    timer.start();
    std::optional<QString> log;
    while (timer.elapsed() < 30000 && app.state() == QProcess::Running) {
        log = SimTool(env, pid, QStringLiteral("log"));
        if (log && log->contains(QStringLiteral("GET_HVERSION"))) break;
        QThread::msleep(100);
    }
    ASSERT_TRUE(log.has_value()) << "no simulator answered in the program";
    EXPECT_TRUE(log->contains(QStringLiteral("FL_READ_VERSION$"))) << log->toStdString();
    EXPECT_TRUE(log->contains(QStringLiteral("GET_HVERSION"))) << log->toStdString();
    EXPECT_TRUE(QFileInfo(socket).exists()) << socket.toStdString();
    EXPECT_EQ(app.state(), QProcess::Running);

    app.terminate();
    if (!app.waitForFinished(10000)) {
        app.kill();
        app.waitForFinished(5000);
    }
}

}  // namespace
