// The real program started with a loader search path that ends in an empty element, in a working folder
// that holds a library by FTDI's name (here the simulator): the library there is never loaded, and the status
// line says why.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "app/main_form.h"
#include "support/program_sandbox.h"

namespace {

TEST(LibrarySearchPath, TheWorkingFolderIsNeverSearchedForFtdisLibrary) {
    QTemporaryDir runtime, home, working;
    for (const QTemporaryDir* dir : {&runtime, &home, &working}) ASSERT_TRUE(dir->isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_SIMLIB_DIR "/libftd2xx.so"),
                            working.filePath(QStringLiteral("libftd2xx.so"))));
    const QString marks = home.filePath(QStringLiteral("marks.txt"));
    QProcessEnvironment env = ProgramSandboxEnvironment(runtime.path(), home.path(), QString());
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), home.filePath(QStringLiteral("nothing-here")) + ":");
    env.insert(QStringLiteral("ORV_BENCH_EVENTS"), marks);
    QProcess app;
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(working.path());
    app.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    app.start(QStringLiteral(ORV_APP_PATH), {});
    ASSERT_TRUE(app.waitForStarted(10000));

    const QByteArray refused = ("status " + TMainForm::kSearchPathRefusedText).toUtf8();
    QElapsedTimer timer;
    timer.start();
    QByteArray seen;
    const QByteArray connected = "status Устройство подключено";
    while (!seen.contains(refused) && !seen.contains(connected) && app.state() == QProcess::Running &&
           timer.elapsed() < 30000) {
        QThread::msleep(100);
        QFile file(marks);
        if (file.open(QIODevice::ReadOnly)) seen = file.readAll();
    }
    // By the sentence the load is over: a simulator loaded would have made its control socket by now.
    const QStringList sockets =
        QDir(runtime.path()).entryList({QStringLiteral("orvantrix-sim-*")}, QDir::System);
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    EXPECT_TRUE(app.waitForFinished(10000));
    EXPECT_TRUE(seen.contains(refused)) << seen.toStdString();
    EXPECT_FALSE(seen.contains(connected)) << seen.toStdString();
    EXPECT_TRUE(sockets.isEmpty()) << sockets.join(' ').toStdString();
    EXPECT_TRUE(app.readAllStandardError().contains("LD_LIBRARY_PATH"));
}

}  // namespace
