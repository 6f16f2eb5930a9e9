#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/program_sandbox.h"

namespace {

TEST(SingleInstanceLockTest, SecondHolderInTheSameProcessIsRefusedUntilRelease) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("instance.lock");
    SingleInstanceLock first(path);
    ASSERT_TRUE(first.TryAcquire(500));
    SingleInstanceLock second(path);
    EXPECT_FALSE(second.TryAcquire(100));
    first.Release();
    EXPECT_TRUE(second.TryAcquire(500));
}

TEST(SingleInstanceLockTest, DefaultPathIsPerUser) {
    const QString path = SingleInstanceLock::DefaultLockPath();
    EXPECT_TRUE(path.endsWith(".lock"));
    EXPECT_TRUE(QDir::isAbsolutePath(path));
}

// The real program, started as a user would, with a private runtime directory (where the lock lives)
// and the stand-in driver library so that it stays up without hardware.
class TwoProcesses : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = ProgramEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LD_LIBRARY_PATH", ORV_STUBDRIVER_DIR);
    }

    void TearDown() override {
        for (QProcess* p : {&first, &second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    void Start(QProcess& process) {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(ORV_APP_PATH, {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    QString LockPath() const { return QDir(runtime.path()).filePath("orvantrix-control.lock"); }

    // The first instance holds the lock once its lock file has been written: the file is created empty and
    // its owner's process id written next, and a lock killed in between cannot be told stale by its owner.
    bool WaitForLock() {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            if (QFileInfo(LockPath()).size() > 0) return true;
            QThread::msleep(20);
        }
        return false;
    }

    QTemporaryDir runtime;
    QProcessEnvironment env;
    QProcess first;
    QProcess second;
};

TEST_F(TwoProcesses, SecondInstanceEndsWithZeroWhileTheFirstRunsOn) {
    Start(first);
    ASSERT_TRUE(WaitForLock());
    QThread::msleep(300);  // let the first get into its message loop
    ASSERT_EQ(first.state(), QProcess::Running);

    QElapsedTimer timer;
    timer.start();
    Start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_GE(timer.elapsed(), 400);  // it waited for the lock before giving up
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray());

    EXPECT_FALSE(first.waitForFinished(500));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(TwoProcesses, LockLeftByACrashedInstanceDoesNotBlockTheNextStart) {
    Start(first);
    ASSERT_TRUE(WaitForLock());
    first.kill();  // no chance to release the lock
    ASSERT_TRUE(first.waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(LockPath()));

    Start(second);
    EXPECT_FALSE(second.waitForFinished(2000));
    EXPECT_EQ(second.state(), QProcess::Running);
}

}  // namespace
