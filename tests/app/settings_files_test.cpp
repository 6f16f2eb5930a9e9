/*
 * Checks how ChooseSettingsFiles picks the file to read settings from and the file to write them
 * to, first against a table of faked file-system answers and then against the real file system.
 * Each parameterised case is fed through a SettingsFileAccess whose three callbacks answer from
 * that case and fail the test if asked about any path they do not expect. The last test uses
 * SettingsFileAccess::System() with two temporary folders and the installed program folder.
 */
#include "app/settings_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace {

// One row of the rule table: whether the user's copy exists, the three answers the faked file
// system gives about the program folder and file, and which of the two paths is expected for
// reading and for writing.
struct ChoiceCase {
    const char* what;
    bool userCopyExists;
    bool directoryAcceptsFiles;
    bool programFileExists;
    bool programFileWritable;
    const char* read;  // "program" or "user"
    // Spelled like read; any text other than "user" is compared against the program file.
    const char* write;
};

// Lets gtest name each parameterised case by its description in test output instead of dumping the
// struct's bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.what;
}

class SettingsFileChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SettingsFileChoice, FollowsTheUsersCopyOnceItExists) {
    const ChoiceCase& c = GetParam();
    const QString programFile = QStringLiteral("/opt/orv/Velmorabench.ini");
    const QString userFile = QStringLiteral("/home/op/.config/orvantrix-control/Velmorabench.ini");
    SettingsFileAccess access;
    // Answers only for the two paths the chooser may ask about; a query on any other path marks
    // the test failed but returns false so the run goes on.
    access.exists = [&](const QString& file) {
        if (file == userFile) return c.userCopyExists;
        if (file == programFile) return c.programFileExists;
        ADD_FAILURE() << "asked about " << file.toStdString();
        return false;
    };
    // The chooser must ask about the program folder itself, not the file, when deciding whether
    // new files can go there.
    access.directoryAcceptsFiles = [&](const QString& dir) {
        EXPECT_EQ(dir, QStringLiteral("/opt/orv"));
        return c.directoryAcceptsFiles;
    };
    // Writability may only be asked of the program file; a query on the user's file fails this
    // expectation.
    access.fileCanBeWritten = [&](const QString& file) {
        EXPECT_EQ(file, programFile);
        return c.programFileWritable;
    };
    const SettingsFiles files =
        ChooseSettingsFiles(QStringLiteral("/opt/orv"), QStringLiteral("/home/op/.config/orvantrix-control"),
                            QStringLiteral("Velmorabench.ini"), access);
    // Turns the case's word into a full path; e.g. the read-only-folder case expects reading
    // /opt/orv/Velmorabench.ini and writing the copy under the user's config folder.
    EXPECT_EQ(files.read, QString::fromLatin1(c.read) == "user" ? userFile : programFile);
    EXPECT_EQ(files.write, QString::fromLatin1(c.write) == "user" ? userFile : programFile);
}

// Together the rows say: read the user's copy whenever it exists; otherwise read the program file,
// and write beside it only when its folder accepts files and the file is absent or writable, else
// write the user's copy.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsFileChoice,
    ::testing::Values(
        ChoiceCase{"writable folder, no file yet", false, true, false, false, "program", "program"},
        ChoiceCase{"writable folder and file", false, true, true, true, "program", "program"},
        ChoiceCase{"read-only file in a writable folder", false, true, true, false, "program", "user"},
        ChoiceCase{"read-only folder", false, false, true, false, "program", "user"},
        ChoiceCase{"read-only folder, no file", false, false, false, false, "program", "user"},
        ChoiceCase{"user's copy beside a read-only file", true, true, true, false, "user", "user"},
        ChoiceCase{"user's copy beside a read-only folder", true, false, true, false, "user", "user"},
        ChoiceCase{"user's copy wins over a writable file", true, true, true, true, "user", "user"}));

// Installed, the program's folder belongs to the package: even root's settings go to the user's folder,
// while any other folder that takes files still keeps them beside the program.
TEST(SettingsFileChoiceOnTheSystem, TheInstalledProgramFolderTakesNoSettingsEvenFromRoot) {
    // Skipped where the installed program folder does not exist, so this check runs only on a
    // machine with the program installed.
    const QString bin = InstalledProgramDir();
    if (!QFileInfo(bin).isDir()) GTEST_SKIP() << bin.toStdString() << " does not exist on this machine";
    // A trailing slash must still be recognised as the installed folder.
    EXPECT_TRUE(IsInstalledProgramDir(bin + QStringLiteral("/")));
    QTemporaryDir user, other;
    ASSERT_TRUE(user.isValid() && other.isValid());
    const QString name = QStringLiteral("Velmorabench.ini");
    const SettingsFileAccess system = SettingsFileAccess::System();
    // Real file-system answers: even run as root, where the folder would accept writes, the
    // installed folder must send writes to the user's folder.
    const SettingsFiles installed = ChooseSettingsFiles(bin, user.path(), name, system);
    EXPECT_EQ(installed.write, QDir(user.path()).filePath(name));
    // A fresh temporary folder takes files and is not the installed one, so writes stay beside the
    // program there.
    EXPECT_FALSE(IsInstalledProgramDir(other.path()));
    EXPECT_EQ(ChooseSettingsFiles(other.path(), user.path(), name, system).write,
              QDir(other.path()).filePath(name));
}

}  // namespace
