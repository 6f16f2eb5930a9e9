// The real program on the drop-in simulator: pulling the tracker out and plugging it back with the control
// tool switches the window between its disconnected and connected states by itself.
//
// Seen from outside through the tracker's command log: a known tracker is only ever probed, never asked for
// its version again, so a second "FL_READ_VERSION$" proves that the program saw the tracker missing (the
// disconnected state) and then found and identified it again (the connected state, "GET_HVERSION" included).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "support/program_sandbox.h"

namespace {

constexpr int kStartMs = 30000;
constexpr int kGenerousMs = 15000;
// Longer than the watcher's once-a-second look and a check, short enough to fail a program that does
// not notice the removal by itself.
constexpr int kUnpluggedMs = 2500;

class PlugEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        ASSERT_TRUE(programDir_.isValid());
        // A copy of the program, so that its settings file lands in a private directory.
        program_ = QDir(programDir_.path()).filePath(QStringLiteral("orvantrix-control"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program_));
        env_ = ProgramEnvironment();
        env_.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORV_SIMLIB_DIR));
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());  // own lock and control socket
        app_.setProcessEnvironment(env_);
        app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app_.start(program_, {});
        ASSERT_TRUE(app_.waitForStarted(10000));
    }

    void TearDown() override {
        if (app_.state() == QProcess::NotRunning) return;
        app_.terminate();
        if (!app_.waitForFinished(10000)) {
            app_.kill();
            app_.waitForFinished(5000);
        }
    }

    // Runs the control tool on our program; the result is its exit code, its output in out.
    int Tool(const QStringList& args, QString* out = nullptr) {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(QStringLiteral(ORV_SIMTOOL_PATH),
                   QStringList{QStringLiteral("--pid"), QString::number(app_.processId())} + args);
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished();
            return -100;
        }
        if (out) *out = QString::fromUtf8(tool.readAllStandardOutput());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -101;
    }

    int CountInLog(const QString& command) {
        QString log;
        if (Tool({QStringLiteral("log")}, &log) != 0) return -1;
        return static_cast<int>(log.count(QStringLiteral("\t") + command + QStringLiteral("\n")));
    }

    bool WaitForCount(const QString& command, int count, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (app_.state() != QProcess::Running) return false;
            if (CountInLog(command) >= count) return true;
            QThread::msleep(100);
        }
        return CountInLog(command) >= count;
    }

    QTemporaryDir runtime_;
    QTemporaryDir programDir_;
    QString program_;
    QProcessEnvironment env_;
    QProcess app_;
};

TEST_F(PlugEndToEnd, UnplugAndPlugSwitchTheWindowState) {
    ASSERT_TRUE(WaitForCount(QStringLiteral("FL_READ_VERSION$"), 1, kStartMs)) << "identified at start";
    ASSERT_TRUE(WaitForCount(QStringLiteral("GET_HVERSION"), 1, kGenerousMs));

    for (int round = 2; round <= 3; ++round) {
        ASSERT_EQ(Tool({QStringLiteral("unplug")}), 0);
        QThread::msleep(kUnpluggedMs);
        EXPECT_EQ(CountInLog(QStringLiteral("FL_READ_VERSION$")), round - 1)
            << "nothing asked while unplugged";
        ASSERT_EQ(Tool({QStringLiteral("plug")}), 0);
        EXPECT_TRUE(WaitForCount(QStringLiteral("FL_READ_VERSION$"), round, kGenerousMs))
            << "round " << round << ": the removal or the return went unnoticed";
        EXPECT_TRUE(WaitForCount(QStringLiteral("GET_HVERSION"), round, kGenerousMs)) << "round " << round;
    }
    EXPECT_EQ(app_.state(), QProcess::Running);
}

TEST_F(PlugEndToEnd, KnownTrackerIsNotIdentifiedAgainWithoutARemoval) {
    ASSERT_TRUE(WaitForCount(QStringLiteral("GET_HVERSION"), 1, kStartMs));
    // An unrelated change on the bus: the other device is taken by the serial driver and lists differently.
    QString list;
    ASSERT_EQ(Tool({QStringLiteral("list")}, &list), 0);
    QString other;
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() >= 3 && fields[2] == QStringLiteral("device")) other = fields[0];
    }
    ASSERT_FALSE(other.isEmpty()) << list.toStdString();
    ASSERT_EQ(Tool({QStringLiteral("--device"), other, QStringLiteral("fault"), QStringLiteral("open-fails"),
                    QStringLiteral("status=3")}),
              0);
    QThread::msleep(kUnpluggedMs);
    EXPECT_EQ(CountInLog(QStringLiteral("FL_READ_VERSION$")), 1);
}

}  // namespace
