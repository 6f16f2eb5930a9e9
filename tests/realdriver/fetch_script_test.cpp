// The fetch of FTDI's library: downloaded code is linked only when it is the pinned package, and a machine
// that cannot reach npm skips the tests instead of failing them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "realdriver/real_driver_fetch.h"

namespace {

constexpr int kUnavailable = 77;
// Nothing listens there: npm's registry is out of reach at once, without leaving the machine.
const QString kUnreachableRegistry = QStringLiteral("npm_config_registry=http://127.0.0.1:9/");

bool RunIn(const QString& dir, const QString& program, const QStringList& args) {
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(program, args);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

TEST(FetchScript, RefusesAKeptTarballThatIsNotThePinnedOne) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QDir dir(out.path());
    // A well-formed package whose library links: only the pin stands between it and the tests.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("package/lib/Linux")));
    QFile source(dir.filePath(QStringLiteral("impostor.c")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("int FT_ListDevices(void) { return 0; }\n");
    source.close();
    ASSERT_TRUE(RunIn(out.path(), QStringLiteral(ORV_FTDI_LINKER),
                      {"-x", "c", "-fPIC", "-c", "impostor.c", "-o", "impostor.o"}));
    ASSERT_TRUE(
        RunIn(out.path(), QStringLiteral("ar"), {"rcs", "package/lib/Linux/libftd2xx.a", "impostor.o"}));
    ASSERT_TRUE(RunIn(out.path(), QStringLiteral("tar"), {"-czf", "ftdi-d2xx-1.3.1.tgz", "package"}));

    const FetchRun run = RunFetchScript(out.path(), {kUnreachableRegistry});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, kUnavailable) << "a wrong package is a failure, not a missing network";
    EXPECT_TRUE(run.errors.contains(QStringLiteral("integrity"))) << run.errors.toStdString();
    EXPECT_FALSE(dir.exists(QStringLiteral("libftd2xx.so"))) << "the impostor was linked";
    EXPECT_FALSE(dir.exists(QStringLiteral("ftdi-d2xx-1.3.1.tgz"))) << "kept for the next run";
}

TEST(FetchScript, UnreachableRegistryMeansUnavailableWithTheReason) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const FetchRun run = RunFetchScript(out.path(), {kUnreachableRegistry});
    EXPECT_EQ(run.exitCode, kUnavailable) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.isEmpty());
    EXPECT_FALSE(QDir(out.path()).exists(QStringLiteral("libftd2xx.so")));
}

}  // namespace
