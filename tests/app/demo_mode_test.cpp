// The demo: which simulator library it takes, when it refuses one, that it loads the file it checked, where
// it says the control socket is, and the window on the build's simulator finding the tracker.
#include "app/demo_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <ostream>

#include "app/demo_library_file.h"
#include "app/main_form.h"
#include "device/d2xx_loader.h"
#include "support/main_form_fixture.h"

namespace {

// The simulator built in this tree; the tests copy it into folders whose modes, owners and links
// they control.
const QString kBuildLibrary = QStringLiteral(ORV_SIMLIB_DIR "/libftd2xx.so");

// The build library is chosen only for the build program folder, whether it is written with a
// trailing slash or reached through a symbolic link to it. A parent folder, an empty string or a
// relative "src" gets the installed library instead.
TEST(DemoLibraryPath, TheBuildTreeProgramTakesTheBuildsLibraryAnyOtherTheInstalledOne) {
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("src")));
    ASSERT_TRUE(QFile::link(tree.filePath(QStringLiteral("src")), tree.filePath(QStringLiteral("linked"))));
    // The fields in order: the installed library, the build program folder and the build library.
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

// The locations compiled into this build: an absolute installed path, and a mapping from the real
// program's folder to this tree's simulator.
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

// Lets gtest print a case by its name rather than as raw struct bytes.
void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class DemoLibraryModes : public ::testing::TestWithParam<ProblemCase> {};

// rw-r--r-- for the library; `kFolder` adds execute for everyone, giving rwxr-xr-x.
constexpr QFile::Permissions kFile =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kFolder = kFile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// An empty Problem() means the library was accepted. Each case changes one thing from an
// owner-only-writable file in an owner-only-writable folder.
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
        // Only root can change a file's owner, so the other-owner case is skipped for anyone else.
        if (me != 0) GTEST_SKIP() << "only root can give a file away";
        ASSERT_EQ(chown(qPrintable(library), 4242, 4242), 0);
    }
    const QString problem = DemoLibraryFile::Open(library, me).Problem();
    EXPECT_EQ(!problem.isEmpty(), c.refused) << problem.toStdString();
}

// Only the first case is accepted. Group or world write on the file or its folder, or a file owned
// by someone else, is refused. The lambda names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Modes, DemoLibraryModes,
    ::testing::Values(ProblemCase{"Installed", kFile, kFolder, false, false},
                      ProblemCase{"GroupWritable", kFile | QFile::WriteGroup, kFolder, false, true},
                      ProblemCase{"WorldWritable", kFile | QFile::WriteOther, kFolder, false, true},
                      ProblemCase{"FolderWorldWritable", kFile, kFolder | QFile::WriteOther, false, true},
                      ProblemCase{"FolderGroupWritable", kFile, kFolder | QFile::WriteGroup, false, true},
                      ProblemCase{"AnotherUsers", kFile, kFolder, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each cause gives its own message. A missing file or folder is "not installed"; a relative path
// is "not an absolute path"; a symbolic link, a folder, a FIFO and "/" are "not a regular file".
TEST(DemoLibraryFile, MissingRelativeLinkedAndFolderAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString linked = dir.filePath(QStringLiteral("libftd2xx.so"));
    // The link leads to a library that passes on its own, yet the link itself is refused.
    ASSERT_TRUE(QFile::link(kBuildLibrary, linked));
    // Named `.so`, so the refusal comes from the file type rather than the extension.
    ASSERT_EQ(mkfifo(qPrintable(dir.filePath(QStringLiteral("fifo.so"))), 0644), 0);
    const unsigned me = getuid();
    const auto problem = [me](const QString& path) { return DemoLibraryFile::Open(path, me).Problem(); };
    EXPECT_TRUE(problem(dir.filePath(QStringLiteral("missing.so"))).contains("not installed"));
    EXPECT_TRUE(problem(dir.filePath(QStringLiteral("missing/libftd2xx.so"))).contains("not installed"));
    EXPECT_TRUE(problem(QStringLiteral("simlib/libftd2xx.so")).contains("not an absolute path"));
    EXPECT_TRUE(problem(linked).contains("not a regular file"));
    EXPECT_TRUE(problem(dir.path()).contains("not a regular file"));
    EXPECT_TRUE(problem(dir.filePath(QStringLiteral("fifo.so"))).contains("not a regular file"));
    EXPECT_TRUE(problem(QStringLiteral("/")).contains("not a regular file"));
    EXPECT_EQ(problem(kBuildLibrary), QString());
    // A refused file yields an empty LoadPath.
    EXPECT_TRUE(DemoLibraryFile::Open(linked, me).LoadPath().isEmpty());
}

// Owners and modes as the check reads them, changed for one file or folder: tests run as root, where a
// real file of another user would pass unnoticed.
class ReportedStat {
  public:
    // Records the device and inode of one path: lstat when `ofTheLinkItself`, otherwise stat
    // following links. Function() returns a wrapper around fstatat that changes the reported mode
    // and owner of that one file, whatever name reaches it.
    ReportedStat(const QString& path, bool ofTheLinkItself, mode_t addedMode, bool otherOwner)
        : addedMode_(addedMode), otherOwner_(otherOwner) {
        struct stat st {};
        const QByteArray local = QFile::encodeName(path);
        // When the path does not exist, `valid_` stays false and the identity stays zero from the
        // zeroed `st`.
        valid_ = (ofTheLinkItself ? lstat(local.constData(), &st) : stat(local.constData(), &st)) == 0;
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
    bool valid() const { return valid_; }
    // The lambda captures `this`, so this object must outlive every use of the function it
    // returns.
    FileStatFunction Function() const {
        return [this](int dirFd, const char* name, struct stat* result, int flags) {
            const int status = fstatat(dirFd, name, result, flags);
            // Only successful calls on the recorded file are altered; every other result passes
            // through unchanged.
            if (status == 0 && result->st_dev == device_ && result->st_ino == inode_) {
                result->st_mode |= addedMode_;
                if (otherOwner_) result->st_uid = 4242;
            }
            return status;
        };
    }

  private:
    mode_t addedMode_;
    bool otherOwner_;
    bool valid_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

struct WayCase {
    const char* name;
    const char* changed;  // relative to the test's folder; "/" for the root
    mode_t addedMode;
    bool otherOwner;
    bool refused;
};

void PrintTo(const WayCase& c, std::ostream* os) {
    *os << c.name;
}

class DemoLibraryWay : public ::testing::TestWithParam<WayCase> {};

// The library at <dir>/a/b/lib/libftd2xx.so: every folder up to the root counts, a sticky one may be
// writable by others, and nothing on the way may belong to another user.
TEST_P(DemoLibraryWay, EveryFolderUpToTheRootIsChecked) {
    const WayCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/b/lib")));
    const QString library = dir.filePath(QStringLiteral("a/b/lib/libftd2xx.so"));
    ASSERT_TRUE(QFile::copy(kBuildLibrary, library));
    // "/" names the root itself; any other value is taken relative to the temporary folder, and
    // the empty string leaves that folder itself.
    const QString changed = QString::fromLatin1(c.changed) == QStringLiteral("/")
                                ? QStringLiteral("/")
                                : dir.filePath(QString::fromLatin1(c.changed));
    const ReportedStat reported(changed, false, c.addedMode, c.otherOwner);
    ASSERT_TRUE(reported.valid()) << changed.toStdString();
    // The third argument replaces the real fstatat with the one reporting the altered mode or
    // owner.
    const QString problem = DemoLibraryFile::Open(library, getuid(), reported.Function()).Problem();
    EXPECT_EQ(!problem.isEmpty(), c.refused) << problem.toStdString();
    if (c.refused) {
        // Every refusal in this suite, including those caused only by a mode, must mention another
        // user.
        EXPECT_TRUE(problem.contains("another user")) << problem.toStdString();
    }
}

// A sticky, world-writable folder is accepted, but stickiness does not excuse a folder owned by
// someone else. A world-writable "/" is refused, which shows the check reaches the root.
INSTANTIATE_TEST_SUITE_P(
    Folders, DemoLibraryWay,
    ::testing::Values(WayCase{"Unchanged", "a", 0, false, false},
                      WayCase{"FileOfAnotherUser", "a/b/lib/libftd2xx.so", 0, true, true},
                      WayCase{"FileGroupWritable", "a/b/lib/libftd2xx.so", S_IWGRP, false, true},
                      WayCase{"FolderAboveGroupWritable", "a/b", S_IWGRP, false, true},
                      WayCase{"FolderTwoAboveWorldWritable", "a", S_IWOTH, false, true},
                      WayCase{"FolderAboveOfAnotherUser", "a/b", 0, true, true},
                      WayCase{"TestFolderOfAnotherUser", "", 0, true, true},
                      WayCase{"RootWorldWritable", "/", S_IWOTH, false, true},
                      WayCase{"StickyWorldWritableFolderAbove", "a", S_IWOTH | S_ISVTX, false, false},
                      WayCase{"StickyFolderOfAnotherUser", "a", S_IWOTH | S_ISVTX, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder on the way reached through a symbolic link: the link is followed, the folders it leads to are
// checked, and a link of another user is refused.
TEST(DemoLibraryFile, LinksOnTheWayAreFollowedAndCheckedToo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("real/lib")));
    ASSERT_TRUE(QFile::copy(kBuildLibrary, dir.filePath(QStringLiteral("real/lib/libftd2xx.so"))));
    // One link with a relative target and, on the next line, one with an absolute target, both
    // leading to `real`.
    ASSERT_EQ(symlink("real", qPrintable(dir.filePath(QStringLiteral("relative")))), 0);
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("absolute"))));
    const unsigned me = getuid();
    for (const char* link : {"relative", "absolute"}) {
        SCOPED_TRACE(link);
        const QString library = dir.filePath(QString::fromLatin1(link) + QStringLiteral("/lib/libftd2xx.so"));
        EXPECT_EQ(DemoLibraryFile::Open(library, me).Problem(), QString());
        // `true` records the link's own inode, so only the link, not the folder it leads to, is
        // reported as another user's.
        const ReportedStat linkOfAnother(dir.filePath(QString::fromLatin1(link)), true, 0, true);
        EXPECT_FALSE(DemoLibraryFile::Open(library, me, linkOfAnother.Function()).Problem().isEmpty());
        // The target folder is reported world-writable; the path through the link must still be
        // refused.
        const ReportedStat targetWritable(dir.filePath(QStringLiteral("real/lib")), false, S_IWOTH, false);
        EXPECT_FALSE(DemoLibraryFile::Open(library, me, targetWritable.Function()).Problem().isEmpty());
    }
    // A `..` inside the path is accepted when the folders it resolves through pass.
    const QString up = dir.filePath(QStringLiteral("real/lib/../lib/libftd2xx.so"));
    EXPECT_EQ(DemoLibraryFile::Open(up, me).Problem(), QString());
}

// The folder swapped for another between the check and the load, as a member of a group that may write
// to a folder above a build tree could: the library loaded is still the one checked.
TEST(DemoLibraryFile, TheFileLoadedIsTheFileCheckedThoughItsFolderIsSwappedMeanwhile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir base(dir.path());
    ASSERT_TRUE(base.mkpath(QStringLiteral("lib")) && base.mkpath(QStringLiteral("other")));
    // The simulator lists its tracker; the stand-in library lists no device.
    ASSERT_TRUE(QFile::copy(kBuildLibrary, dir.filePath(QStringLiteral("lib/libftd2xx.so"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_STUBDRIVER_DIR "/libftd2xx.so"),
                            dir.filePath(QStringLiteral("other/libftd2xx.so"))));
    // Open accepts the simulator before any folder is renamed.
    const DemoLibraryFile file =
        DemoLibraryFile::Open(dir.filePath(QStringLiteral("lib/libftd2xx.so")), getuid());
    ASSERT_EQ(file.Problem(), QString());

    ASSERT_TRUE(base.rename(QStringLiteral("lib"), QStringLiteral("checked")));
    ASSERT_TRUE(base.rename(QStringLiteral("other"), QStringLiteral("lib")));
    D2xxApi api;
    ASSERT_TRUE(LoadD2xx(api, file.LoadPath())) << file.LoadPath().toStdString();
    d2xx::Dword count = 0;
    ASSERT_EQ(api.FT_ListDevices(&count, nullptr, d2xx::kListNumberOnly), d2xx::kOk);
    // A positive count shows LoadPath reached the file Open checked rather than whatever its name
    // leads to now.
    EXPECT_GT(count, 0u) << "the library swapped in was loaded";
}

TEST(DemoControlSocketPath, IsInThePrivateRuntimeFolderElseInTheUsersFolderUnderTmp) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const unsigned me = getuid();
    QProcessEnvironment env;
    // With no runtime folder set, the socket goes in a per-user folder under /tmp; for example,
    // uid 1000 and pid 77 give /tmp/orvantrix-sim-1000/orvantrix-sim-77.sock.
    const QString fallback = QStringLiteral("/tmp/orvantrix-sim-%1/orvantrix-sim-77.sock").arg(me);
    EXPECT_EQ(DemoControlSocketPath(env, 77, me), fallback);

    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    ASSERT_TRUE(
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A runtime folder with mode 0700 owned by the given uid is used; for `me + 1`, who does not
    // own it, the fallback is used for that uid instead.
    EXPECT_EQ(DemoControlSocketPath(env, 77, me), runtime.filePath(QStringLiteral("orvantrix-sim-77.sock")));
    EXPECT_EQ(DemoControlSocketPath(env, 77, me + 1),
              QStringLiteral("/tmp/orvantrix-sim-%1/orvantrix-sim-77.sock").arg(me + 1));

    // rwxr-xr-x opens the folder to others, and the fallback is used again.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), kFolder));  // open to others
    EXPECT_EQ(DemoControlSocketPath(env, 77, me), fallback);
    // A relative runtime folder is never used.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("run/user"));
    EXPECT_EQ(DemoControlSocketPath(env, 77, me), fallback);
}

// The window set up for the demo finds the build's simulator through its checked descriptor (the loader's
// search path does not lead there) and names the control socket on the status line.
class DemoWindow : public MainFormFixture {};

TEST_F(DemoWindow, FindsTheSimulatedTrackerAndNamesTheSocket) {
    // Passed through to the window; the test only checks that the tooltip repeats it.
    const QString socket = QStringLiteral("/run/demo/orvantrix-sim-5.sock");
    const DemoLibraryFile library = DemoLibraryFile::Open(
        DemoLibraryPath(QFileInfo(QStringLiteral(ORV_APP_PATH)).absolutePath()), getuid());
    ASSERT_EQ(library.Problem(), QString());
    // The form is built here and set up for the demo with the checked LoadPath and pid 5 before
    // show(), instead of going through the fixture's Show().
    form_ = std::make_unique<TMainForm>(nullptr, dirs_);
    SetUpDemo(*form_, library.LoadPath(), socket, 5);
    form_->show();
    // Waits up to 15000 ms for the status label to reach the expected text once the simulator
    // answers.
    EXPECT_TRUE(
        WaitUntil([&] { return form_->lblStatus->text() == QStringLiteral("Устройство подключено"); }, 15000))
        << form_->lblStatus->text().toStdString();
    EXPECT_EQ(form_->FVersion->text(), QStringLiteral("3.09"));
    const QString tip = form_->lblStatus->toolTip();
    EXPECT_TRUE(tip.contains(socket)) << tip.toStdString();
    // The tooltip must name the control tool command with the pid given to SetUpDemo.
    EXPECT_TRUE(tip.contains(QStringLiteral("orvantrix-sim --pid 5"))) << tip.toStdString();
}

}  // namespace
