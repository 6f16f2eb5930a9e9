// A save cut off by SIGKILL (power loss, a killed session) leaves the settings file whole: the old one or the
// new one, never a mix or a stump. The test runs itself again as a child that saves in a loop and kills it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "app/ini_file.h"
#include "support/program_sandbox.h"

namespace {

constexpr const char* kChildVariable = "ORV_INI_SAVE_LOOP_FILE";
const QByteArray kOldValue = "1,1,1,1,0,0,0,0,0";
const QByteArray kNewValue = "2,2,2,2,1,1,1,1,1";

// Other sections near the size limit, so that a save takes long enough to be cut off in its middle.
QByteArray FileWith(const QByteArray& value) {
    QByteArray bytes = "[Other]\n";
    for (int i = 0; bytes.size() < kIniFileSizeLimit - 64 * 1024; ++i)
        bytes += "Key" + QByteArray::number(i) + "=" + QByteArray(60, char('a' + i % 26)) + "\n";
    return bytes + "[COMMON]\nMainForm=" + value + "\n";
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Runs only inside the child process: saves the two values in turn until it is killed (or a minute passed,
// so that a child whose parent died ends too).
TEST(IniSaveLoopChild, SavesUntilKilled) {
    const QString path = qEnvironmentVariable(kChildVariable);
    if (path.isEmpty()) GTEST_SKIP() << "runs as the child of the test below";
    QElapsedTimer running;
    running.start();
    for (int i = 0; running.elapsed() < 60000; ++i) {
        ASSERT_TRUE(WriteIniValue(path, "COMMON", "MainForm", i % 2 ? kOldValue : kNewValue));
        if (i == 0) {
            fputs("saving\n", stdout);
            fflush(stdout);
        }
    }
}

TEST(IniSaveKilled, LeavesTheOldOrTheNewFileWholeAndNoPileOfTemporaryFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Velmorabench.ini");
    const QByteArray oldBytes = FileWith(kOldValue);
    const QByteArray newBytes = FileWith(kNewValue);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(oldBytes), oldBytes.size());
    }
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(kChildVariable, path);

    // Kills at several moments after the saving began, so they land at different points of a save.
    for (const int delayMs : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55}) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=IniSaveLoopChild.SavesUntilKilled"});
        ASSERT_TRUE(child.waitForStarted(30000));
        QByteArray output;
        while (!output.contains("saving") && child.state() == QProcess::Running) {
            child.waitForReadyRead(1000);
            output += child.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("saving"))
            << output.toStdString() << child.readAllStandardError().toStdString();
        QThread::msleep(static_cast<unsigned long>(delayMs));
        child.kill();  // SIGKILL
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        const QByteArray now = ReadAll(path);
        EXPECT_TRUE(now == oldBytes || now == newBytes)
            << "after a kill " << delayMs << " ms into saving the file has " << now.size() << " bytes";
        const QString value = ReadIniValue(path, "COMMON", "MainForm");
        EXPECT_TRUE(value == QString::fromLatin1(kOldValue) || value == QString::fromLatin1(kNewValue))
            << value.toStdString();
    }

    // The settings file is the only file read; temporary files a kill may leave beside it must not pile up.
    QStringList others = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    others.removeAll(QStringLiteral("Velmorabench.ini"));
    EXPECT_LE(others.size(), 1) << others.join(' ').toStdString();
}

}  // namespace
