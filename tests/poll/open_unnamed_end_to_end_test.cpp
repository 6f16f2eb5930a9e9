// The real program on the drop-in simulator started with ORV_SIM_OPEN_UNNAMED=1, so that the polled tracker
// lists without its description, as FTDI's library may list a device open in the program: polling goes on,
// and pulling the tracker out and plugging it back is still noticed.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "support/program_sandbox.h"

namespace {

constexpr int kStartMs = 30000;
constexpr int kGenerousMs = 15000;

class OpenUnnamedEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const QTemporaryDir* dir : {&runtime, &home, &programDir}) ASSERT_TRUE(dir->isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The settings live beside the program: run a copy from a private directory, polling inputs
        // from the start.
        const QString program = programDir.filePath(QStringLiteral("orvantrix-control"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program));
        QFile settings(programDir.filePath(QStringLiteral("Velmorabench.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[COMMON]\nMainForm=120,140,800,550,1,0,0,0,1\n");
        settings.close();

        env = ProgramSandboxEnvironment(runtime.path(), home.path(), QStringLiteral(ORV_SIMLIB_DIR));
        env.insert("ORV_SIM_OPEN_UNNAMED", "1");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(program, {});
        ASSERT_TRUE(app.waitForStarted(10000));
    }

    void TearDown() override {
        if (app.state() == QProcess::NotRunning) return;
        app.terminate();
        if (!app.waitForFinished(10000)) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    // Runs the control tool on our program; its output, or nothing when it failed.
    std::optional<QString> Tool(const QStringList& args) {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(ORV_SIMTOOL_PATH),
                   QStringList{QStringLiteral("--pid"), QString::number(app.processId())} + args);
        if (!tool.waitForFinished(10000) || tool.exitCode() != 0) return std::nullopt;
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    int Count(const QString& command) {
        const auto log = Tool({QStringLiteral("log")});
        return log ? static_cast<int>(log->count(QStringLiteral("\t") + command + QStringLiteral("\n"))) : -1;
    }

    bool WaitForCount(const QString& command, int count, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs && app.state() == QProcess::Running) {
            if (Count(command) >= count) return true;
            QThread::msleep(100);
        }
        return false;
    }

    QTemporaryDir runtime;
    QTemporaryDir home;
    QTemporaryDir programDir;
    QProcessEnvironment env;
    QProcess app;
};

TEST_F(OpenUnnamedEndToEnd, PollingGoesOnAndRemovalIsStillNoticed) {
    ASSERT_TRUE(WaitForCount(QStringLiteral("INPUTS_TEST"), 1, kStartMs)) << "polling started by itself";

    QThread::msleep(4000);  // several of the watcher's comparisons, each seeing the tracker unnamed
    const int polled = Count(QStringLiteral("INPUTS_TEST"));
    EXPECT_TRUE(WaitForCount(QStringLiteral("INPUTS_TEST"), polled + 3, kGenerousMs)) << "still polling";
    EXPECT_EQ(Count(QStringLiteral("STOP_CONTROL")), 0) << "polling was never ended";

    // Pulled out and plugged back: seen missing (the poll thread ends), then found and identified again,
    // which starts polling once more.
    ASSERT_TRUE(Tool({QStringLiteral("unplug")}).has_value());
    QThread::msleep(2500);
    ASSERT_TRUE(Tool({QStringLiteral("plug")}).has_value());
    EXPECT_TRUE(WaitForCount(QStringLiteral("FL_READ_VERSION$"), 2, kGenerousMs));
    const int before = Count(QStringLiteral("INPUTS_TEST"));
    EXPECT_TRUE(WaitForCount(QStringLiteral("INPUTS_TEST"), before + 2, kGenerousMs));
    EXPECT_EQ(app.state(), QProcess::Running);
}

}  // namespace
