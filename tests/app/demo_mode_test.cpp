// The demo: which simulator library it takes, when it refuses one, where it says the control socket is,
// and the window on the build's simulator finding the tracker.
#include "app/demo_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <ostream>

#include "app/main_form.h"
#include "support/main_form_fixture.h"

namespace {

const QString kBuildLibrary = QStringLiteral(ORV_SIMLIB_DIR "/libftd2xx.so");

TEST(DemoLibraryPath, TheBuildTreeProgramTakesTheBuildsLibraryAnyOtherTheInstalledOne) {
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("src")));
    ASSERT_TRUE(QFile::link(tree.filePath(QStringLiteral("src")), tree.filePath(QStringLiteral("linked"))));
    const DemoLocations at{QStringLiteral("/usr/lib/orvantrix-control/libftd2xx.so"),
                           tree.filePath(QStringLiteral("src")),
                           tree.filePath(QStringLiteral("simlib/libftd2xx.so"))};
    EXPECT_EQ(DemoLibraryPath(tree.filePath(QStringLiteral("src")), at), at.buildLibrary);
    EXPECT_EQ(DemoLibraryPath(tree.filePath(QStringLiteral("src/")), at), at.buildLibrary);
    EXPECT_EQ(DemoLibraryPath(tree.filePath(QStringLiteral("linked")), at), at.buildLibrary);
    for (const QString& elsewhere :
         {QStringLiteral("/usr/bin"), tree.path(), QString(), QStringLiteral("src")}) {
        EXPECT_EQ(DemoLibraryPath(elsewhere, at), at.installedLibrary) << elsewhere.toStdString();
    }
    // A package build knows no build tree; a relative build library is never taken.
    EXPECT_EQ(DemoLibraryPath(at.buildProgramDir, {at.installedLibrary, QString(), QString()}),
              at.installedLibrary);
    EXPECT_EQ(
        DemoLibraryPath(at.buildProgramDir, {at.installedLibrary, at.buildProgramDir, "simlib/libftd2xx.so"}),
        at.installedLibrary);
}

TEST(DemoLibraryPath, TheProgramInThisBuildTakesThisBuildsSimulator) {
    const DemoLocations at = DemoLocations::BuiltIn();
    EXPECT_TRUE(QDir::isAbsolutePath(at.installedLibrary));
    EXPECT_TRUE(at.installedLibrary.endsWith(QStringLiteral("/orvantrix-control/libftd2xx.so")));
    EXPECT_EQ(DemoLibraryPath(QFileInfo(QStringLiteral(ORV_APP_PATH)).absolutePath()), kBuildLibrary);
}

struct ProblemCase {
    const char* name;
    QFile::Permissions file;    // of the library
    QFile::Permissions folder;  // of its folder
    bool otherOwner;            // the library belongs to another user
    bool refused;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class DemoLibraryModes : public ::testing::TestWithParam<ProblemCase> {};

constexpr QFile::Permissions kFile =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kFolder = kFile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

TEST_P(DemoLibraryModes, OnlyALibraryNobodyElseCanChangeIsTaken) {
    const ProblemCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("lib"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString library = folder + QStringLiteral("/libftd2xx.so");
    ASSERT_TRUE(QFile::copy(kBuildLibrary, library));
    ASSERT_TRUE(QFile::setPermissions(library, c.file));
    ASSERT_TRUE(QFile::setPermissions(folder, c.folder));
    const unsigned me = getuid();
    if (c.otherOwner) {
        if (me != 0) GTEST_SKIP() << "only root can give a file away";
        ASSERT_EQ(chown(qPrintable(library), 4242, 4242), 0);
    }
    const QString problem = DemoLibraryProblem(library, me);
    EXPECT_EQ(!problem.isEmpty(), c.refused) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DemoLibraryModes,
    ::testing::Values(ProblemCase{"Installed", kFile, kFolder, false, false},
                      ProblemCase{"GroupWritable", kFile | QFile::WriteGroup, kFolder, false, true},
                      ProblemCase{"WorldWritable", kFile | QFile::WriteOther, kFolder, false, true},
                      ProblemCase{"FolderWorldWritable", kFile, kFolder | QFile::WriteOther, false, true},
                      ProblemCase{"FolderGroupWritable", kFile, kFolder | QFile::WriteGroup, false, true},
                      ProblemCase{"AnotherUsers", kFile, kFolder, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DemoLibraryProblem, MissingRelativeLinkedAndFolderAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString linked = dir.filePath(QStringLiteral("libftd2xx.so"));
    ASSERT_TRUE(QFile::link(kBuildLibrary, linked));
    const unsigned me = getuid();
    EXPECT_TRUE(DemoLibraryProblem(dir.filePath(QStringLiteral("missing.so")), me).contains("not installed"));
    EXPECT_FALSE(DemoLibraryProblem(QStringLiteral("simlib/libftd2xx.so"), me).isEmpty());
    EXPECT_FALSE(DemoLibraryProblem(linked, me).isEmpty());
    EXPECT_FALSE(DemoLibraryProblem(dir.path(), me).isEmpty());
    EXPECT_EQ(DemoLibraryProblem(kBuildLibrary, me), QString());
}

TEST(DemoControlSocketPath, IsInThePrivateRuntimeFolderElseInTheUsersFolderUnderTmp) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const unsigned me = getuid();
    QProcessEnvironment env;
    const QString fallback = QStringLiteral("/tmp/orvantrix-sim-%1/orvantrix-sim-77.sock").arg(me);
    EXPECT_EQ(DemoControlSocketPath(env, 77, me), fallback);

    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    ASSERT_TRUE(
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(DemoControlSocketPath(env, 77, me), runtime.filePath(QStringLiteral("orvantrix-sim-77.sock")));
    EXPECT_EQ(DemoControlSocketPath(env, 77, me + 1),
              QStringLiteral("/tmp/orvantrix-sim-%1/orvantrix-sim-77.sock").arg(me + 1));

    ASSERT_TRUE(QFile::setPermissions(runtime.path(), kFolder));  // open to others
    EXPECT_EQ(DemoControlSocketPath(env, 77, me), fallback);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("run/user"));
    EXPECT_EQ(DemoControlSocketPath(env, 77, me), fallback);
}

// The window set up for the demo finds the build's simulator by its full path (the loader's search path
// does not lead there) and names the control socket on the status line.
class DemoWindow : public MainFormFixture {};

TEST_F(DemoWindow, FindsTheSimulatedTrackerAndNamesTheSocket) {
    const QString socket = QStringLiteral("/run/demo/orvantrix-sim-5.sock");
    form_ = std::make_unique<TMainForm>(nullptr, dirs_);
    SetUpDemo(*form_, DemoLibraryPath(QFileInfo(QStringLiteral(ORV_APP_PATH)).absolutePath()), socket, 5);
    form_->show();
    EXPECT_TRUE(
        WaitUntil([&] { return form_->lblStatus->text() == QStringLiteral("Устройство подключено"); }, 15000))
        << form_->lblStatus->text().toStdString();
    EXPECT_EQ(form_->FVersion->text(), QStringLiteral("3.09"));
    const QString tip = form_->lblStatus->toolTip();
    EXPECT_TRUE(tip.contains(socket)) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("orvantrix-sim --pid 5"))) << tip.toStdString();
}

}  // namespace
