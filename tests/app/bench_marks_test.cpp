// The program's opt-in bench marks, as the bench uses them: started on the drop-in simulator with
// ORV_BENCH_EVENTS, it marks its window and each status text in order with rising stamps; with --poll-gps
// it also polls the GPS receiver, which the settings file cannot select. Without them it writes no marks and
// leaves the GPS receiver alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <vector>

#include "support/program_sandbox.h"

namespace {

// One line of the marks file: a stamp in milliseconds, then everything after the first space as
// text.
struct Mark {
    double ms = 0;
    QString text;
};

class BenchMarks : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const QTemporaryDir* dir : {&runtime, &home, &programDir}) ASSERT_TRUE(dir->isValid());
        // The runtime directory is made owner-only before the program uses it.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The program is copied into a directory of its own, so the settings file written next to
        // it is the one it reads.
        program = programDir.filePath(QStringLiteral("orvantrix-control"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program));
        QFile file(programDir.filePath(QStringLiteral("Velmorabench.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[COMMON]\nMainForm=120,140,800,550,1,0,0,0,1\n");  // inputs polled, started automatically
        file.close();
        marks = programDir.filePath(QStringLiteral("marks.txt"));
        exitLog = runtime.filePath(QStringLiteral("commands.log"));
        env = ProgramSandboxEnvironment(runtime.path(), home.path(), QStringLiteral(ORV_SIMLIB_DIR));
        // The simulator writes its command log to exitLog when it exits; Commands reads that file.
        env.insert("ORV_SIM_LOG_AT_EXIT", exitLog);
        // The variable is removed from the inherited environment, so only a test that inserts it
        // asks for marks.
        env.remove("ORV_BENCH_EVENTS");
    }

    void TearDown() override {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    // A missing file gives no marks. A line without a space, or one starting with a space, is
    // skipped. For example, "12.5 shown" gives {12.5, "shown"}.
    std::vector<Mark> ReadMarks() const {
        std::vector<Mark> read;
        QFile file(marks);
        if (!file.open(QIODevice::ReadOnly)) return read;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const int blank = line.indexOf(' ');
            if (blank > 0)
                read.push_back({line.left(blank).toDouble(), QString::fromUtf8(line.mid(blank + 1))});
        }
        return read;
    }

    // Runs the program until the simulator has seen command, then ends it as the session would.
    bool RunUntil(const QString& command, int timeoutMs, const QStringList& arguments = {}) {
        app.setProcessEnvironment(env);
        app.start(program, arguments);
        if (!app.waitForStarted(10000)) return false;
        QElapsedTimer timer;
        timer.start();
        bool seen = false;
        // The simulator's log is polled every 100 ms until the command shows up or the timeout
        // runs out; each poll may itself wait up to 5 s.
        while (!seen && timer.elapsed() < timeoutMs) {
            QProcess tool;
            tool.setProcessEnvironment(env);
            tool.start(QStringLiteral(ORV_SIMTOOL_PATH), {QStringLiteral("log")});
            seen = tool.waitForFinished(5000) && tool.readAllStandardOutput().contains(command.toLatin1());
            if (!seen) QThread::msleep(100);
        }
        ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
        return app.waitForFinished(10000) && seen;
    }

    // Each log line keeps its fields from the third one on, rejoined with spaces; lines with fewer
    // than three fields are skipped. For example, "a b INPUTS_TEST" gives "INPUTS_TEST".
    QStringList Commands() const {
        QStringList commands;
        QFile log(exitLog);
        if (!log.open(QIODevice::ReadOnly)) return commands;
        for (const QByteArray& line : log.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() >= 3) commands << QString::fromLatin1(parts.mid(2).join(' '));
        }
        return commands;
    }

    QTemporaryDir runtime;
    QTemporaryDir home;
    QTemporaryDir programDir;
    QString program;
    QString marks;
    QString exitLog;
    QProcessEnvironment env;
    QProcess app;
};

TEST_F(BenchMarks, WindowAndStatusTextsAreMarkedInOrderAndGpsIsPolledOnRequest) {
    env.insert("ORV_BENCH_EVENTS", marks);
    ASSERT_TRUE(RunUntil(QStringLiteral("GPS_CONTROL"), 30000, {QStringLiteral("--poll-gps")}))
        << "the GPS receiver was never asked";

    const std::vector<Mark> read = ReadMarks();
    ASSERT_GE(read.size(), 2u);
    const auto at = [&read](const QString& text) {
        return std::find_if(read.begin(), read.end(), [&text](const Mark& m) { return m.text == text; });
    };
    const auto shown = at(QStringLiteral("shown"));
    const auto connected = at(QStringLiteral("status Устройство подключено"));
    ASSERT_NE(shown, read.end());
    ASSERT_NE(connected, read.end());
    // The iterators point into one file, so this compares the order the marks were written in.
    EXPECT_LT(shown, connected) << "the window is up before the tracker is identified";
    EXPECT_EQ(std::count_if(read.begin(), read.end(),
                            [](const Mark& m) { return m.text == QStringLiteral("shown"); }),
              1)
        << "marked once";
    // The stamps must never go down from one line to the next; equal stamps are allowed.
    for (std::size_t i = 1; i < read.size(); ++i) EXPECT_LE(read[i - 1].ms, read[i].ms) << i;
    EXPECT_TRUE(Commands().contains(QStringLiteral("INPUTS_TEST")));
}

TEST_F(BenchMarks, WithoutThemNothingIsMarkedAndGpsStaysUnselected) {
    ASSERT_TRUE(RunUntil(QStringLiteral("INPUTS_TEST"), 30000));
    // Without the variable the marks file must not even be created.
    EXPECT_FALSE(QFile::exists(marks));
    EXPECT_FALSE(Commands().contains(QStringLiteral("GPS_CONTROL")));
}

}  // namespace
