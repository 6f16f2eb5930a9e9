// The real program's command line: --help and a wrong --driver are answered at once, without a display.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// The program with no display at all: the toolkit, had it started, would end the program there.
Outcome RunWithoutDisplay(const QStringList& arguments) {
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ORV_APP_PATH), arguments);
    Outcome run;
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    if (program.exitStatus() == QProcess::NormalExit) run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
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

}  // namespace
