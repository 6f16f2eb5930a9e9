#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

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

// Without a runtime folder the lock goes to the user's own cache folder, never to the temporary folder that
// every user may write to.
TEST(SingleInstanceLockTest, WithoutARuntimeFolderTheLockIsInTheUsersCacheFolder) {
    EXPECT_EQ(SingleInstanceLock::LockPathIn("/run/user/1000", "/home/u/.cache"),
              "/run/user/1000/orvantrix-control.lock");
    EXPECT_EQ(SingleInstanceLock::LockPathIn("", "/home/u/.cache"),
              "/home/u/.cache/orvantrix-control/orvantrix-control.lock");
    EXPECT_EQ(SingleInstanceLock::LockPathIn("", ""), QString());
}

TEST(SingleInstanceLockTest, TheLocksOwnFolderIsMadeForTheUserAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("cache/orvantrix-control/orvantrix-control.lock");
    SingleInstanceLock lock(path);
    ASSERT_TRUE(lock.TryAcquire(500));
    EXPECT_FALSE(lock.CannotBeMade());
    struct stat folder {};
    ASSERT_EQ(stat(qPrintable(dir.filePath("cache/orvantrix-control")), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    SingleInstanceLock second(path);
    EXPECT_FALSE(second.TryAcquire(100));
    EXPECT_FALSE(second.CannotBeMade()) << "held by another is no failure to make it";
}

// A lock that cannot be made says nothing of other instances: the caller is told, with the reason.
TEST(SingleInstanceLockTest, ALockThatCannotBeMadeIsToldApartFromOneHeld) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SingleInstanceLock underAFile(dir.filePath("a-file/orvantrix-control/orvantrix-control.lock"));
    EXPECT_FALSE(underAFile.TryAcquire(100));
    EXPECT_TRUE(underAFile.CannotBeMade());
    EXPECT_TRUE(underAFile.Problem().contains(dir.filePath("a-file"))) << underAFile.Problem().toStdString();
    EXPECT_TRUE(underAFile.StatusText().contains(underAFile.Problem()));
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

// No runtime folder, and the temporary folder's own places taken by another user: the runtime folder the
// toolkit would make there, and a lock file held at the name the program once fell back to. The program
// keeps its lock in the user's cache folder and starts; a second start still ends silently.
class WithoutRuntimeFolder : public TwoProcesses {
  protected:
    void SetUp() override {
        TwoProcesses::SetUp();
        ASSERT_TRUE(home.isValid() && temp.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther);  // open to others
        const passwd* user = getpwuid(getuid());
        ASSERT_NE(user, nullptr);
        const QString taken =
            temp.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name));
        ASSERT_TRUE(QDir().mkpath(taken));
        ASSERT_EQ(chown(qPrintable(taken), getuid() + 4242, getgid()), 0);
        // Another user's lock at the name the program once fell back to, held by a process that runs.
        const QString old = temp.filePath(QStringLiteral("orvantrix-control-%1.lock").arg(getuid()));
        othersLock = std::make_unique<QLockFile>(old);
        ASSERT_TRUE(othersLock->tryLock(0));
        ASSERT_EQ(chown(qPrintable(old), getuid() + 4242, getgid()), 0);
        env.insert("TMPDIR", temp.path());
        env.insert("HOME", home.path());
        env.remove("XDG_CACHE_HOME");
    }
    QString CacheLock() const { return home.filePath(".cache/orvantrix-control/orvantrix-control.lock"); }

    QTemporaryDir home;
    QTemporaryDir temp;
    std::unique_ptr<QLockFile> othersLock;
};

TEST_F(WithoutRuntimeFolder, TheLockIsInTheUsersCacheFolderAndASecondStartStillEndsSilently) {
    Start(first);
    QElapsedTimer timer;
    timer.start();
    // Waiting on the process also notices its end at once.
    while (QFileInfo(CacheLock()).size() == 0 && !first.waitForFinished(20) && timer.elapsed() < 20000) {
    }
    ASSERT_EQ(first.state(), QProcess::Running) << "the program ended, stopped by the other user's lock";
    ASSERT_GT(QFileInfo(CacheLock()).size(), 0) << "no lock in the cache folder";

    Start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

// No folder where the lock can be made at all: the program cannot tell whether another instance runs, so it
// starts, and its status line says that a second start will not be noticed.
TEST_F(WithoutRuntimeFolder, ALockThatCannotBeMadeIsReportedAndTheProgramStarts) {
    QFile blocker(home.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    env.insert("XDG_CACHE_HOME", blocker.fileName());
    const QString marks = home.filePath(QStringLiteral("marks.txt"));
    env.insert("ORV_BENCH_EVENTS", marks);
    Start(first);
    const QByteArray said = "status Не удалось создать файл блокировки";
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(said) && !first.waitForFinished(50) && timer.elapsed() < 20000) {
        QFile file(marks);
        if (file.open(QIODevice::ReadOnly)) seen = file.readAll();
    }
    EXPECT_TRUE(seen.contains(said)) << seen.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

}  // namespace
