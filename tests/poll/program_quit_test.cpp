// The real program on the drop-in simulator, polling a tracker that goes silent in the middle of an
// exchange, asked to end by the session (SIGTERM at logout, SIGINT from a terminal): it says goodbye to
// the tracker, writes its settings and is gone within 3 s.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "support/program_sandbox.h"

namespace {

struct QuitCase {
    const char* name;
    int signal;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramQuit : public ::testing::TestWithParam<QuitCase> {
  protected:
    void SetUp() override {
        for (const QTemporaryDir* dir : {&runtime, &home, &programDir}) ASSERT_TRUE(dir->isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The settings live beside the program: run a copy from a private directory.
        program = programDir.filePath(QStringLiteral("orvantrix-control"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        settings = programDir.filePath(QStringLiteral("Velmorabench.ini"));
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[COMMON]\nMainForm=120,140,800,550,1,0,0,0,1\n");  // inputs polled, started automatically
        file.close();
        exitLog = runtime.filePath(QStringLiteral("commands.log"));

        env = ProgramSandboxEnvironment(runtime.path(), home.path(), QStringLiteral(ORV_SIMLIB_DIR));
        env.insert("ORV_SIM_LOG_AT_EXIT", exitLog);
    }

    void TearDown() override {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    // Runs the control tool; its output, or nothing when it failed or could not reach the simulator.
    std::optional<QString> Tool(const QStringList& args) {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(ORV_SIMTOOL_PATH), args);
        if (!tool.waitForFinished(5000) || tool.exitCode() != 0) return std::nullopt;
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    bool WaitForToolLog(const QString& command, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (Tool({QStringLiteral("log")}).value_or(QString()).contains(command)) return true;
            QThread::msleep(100);
        }
        return false;
    }

    QTemporaryDir runtime;
    QTemporaryDir home;
    QTemporaryDir programDir;
    QString program;
    QString settings;
    QString exitLog;
    QProcessEnvironment env;
    QProcess app;
};

TEST_P(ProgramQuit, SilentTrackerMidExchange) {
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(program, {});
    ASSERT_TRUE(app.waitForStarted(10000));
    ASSERT_TRUE(WaitForToolLog(QStringLiteral("INPUTS_TEST"), 30000)) << "polling started by itself";

    ASSERT_TRUE(Tool({QStringLiteral("fault"), QStringLiteral("silence"), QStringLiteral("count=-1")}));
    QThread::msleep(150);  // the poll thread now waits for a reply that will not come
    const QDateTime asked = QDateTime::currentDateTime().addSecs(-1);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(::kill(static_cast<pid_t>(app.processId()), GetParam().signal), 0);
    ASSERT_TRUE(app.waitForFinished(3000)) << "still running after 3 s";
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);

    QFile log(exitLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the simulator wrote no log at exit";
    QStringList commands;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 3) commands << QString::fromLatin1(parts.mid(2).join(' '));
    }
    ASSERT_GE(commands.size(), 3);
    EXPECT_EQ(commands.back(), QStringLiteral("STOP_CONTROL"));
    EXPECT_EQ(commands[commands.size() - 2], QStringLiteral("STOP_CAN_SEARCH"));
    EXPECT_TRUE(commands.contains(QStringLiteral("INPUTS_TEST")));

    const QFileInfo written(settings);
    EXPECT_GE(written.lastModified(), asked) << "settings written at the end";
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(",1,0,0,0,1"));
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramQuit,
                         ::testing::Values(QuitCase{"Term", SIGTERM}, QuitCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
