/*
 * Checks how the main window restores and stores its place, size and poll check boxes in the
 * MainForm key of the [COMMON] section. The parameterised test writes a settings file into the
 * program directory, shows the window and compares its placement and its five boxes with each
 * case. The fixture tests cover a place on no screen, size limits, what close() writes back, and
 * which file is read and which written when the program directory or its file cannot be written.
 * Values are taken when the window is shown and written when it is closed, so each test calls
 * WriteProgramSettings, Show and close in that order.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "app/ini_file.h"
#include "support/main_form_fixture.h"

namespace {

// One stored value and what Show() should make of it; a case with {} for boxes expects all five
// unchecked.
struct SettingsCase {
    const char* what;
    QByteArray file;
    bool placed;    // top 100, left 200, size 800 x 550
    bool boxes[5];  // inputs, lls, can, ow, autostart
};

class MainFormSettings : public MainFormFixture, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(MainFormSettings, AppliesTheStoredValueAtShow) {
    const SettingsCase& c = GetParam();
    Create();
    // The size before showing is the designed size that an unplaced window keeps.
    const QSize designed = form_->size();
    WriteProgramSettings(c.file);
    TMainForm& form = Show();
    if (c.placed) {
        // The value lists top first, then left, so 100,200 puts the frame at x 200, y 100.
        EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(200, 100)) << c.what;
        EXPECT_EQ(form.size(), QSize(800, 550)) << c.what;
    } else {
        EXPECT_EQ(form.size(), designed) << c.what;
        // Besides the outer size, the client area keeps its designed 794 x 492.
        EXPECT_EQ(form.centralWidget()->size(), QSize(794, 492)) << c.what;
    }
    // Same order as the fifth to ninth numbers of the value.
    QCheckBox* boxes[] = {form.cbPollInputs, form.cbPollLLS, form.cbPollCAN, form.cbPollOW,
                          form.cbAutoStartPoll};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[i]->isChecked(), c.boxes[i]) << c.what << " box " << i;
    // The GPS box is never restored, whatever the value holds.
    EXPECT_FALSE(form.cbPollGPS->isChecked());
}

// Four numbers place the window and leave the boxes unchecked; fewer than four, or text before the
// fourth, leaves place and boxes at their defaults. A MainForm key in another section is ignored,
// CRLF lines are read, and a value in quotes is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainFormSettings,
    ::testing::Values(
        SettingsCase{"four numbers", "[COMMON]\nMainForm=100,200,800,550\n", true, {}},
        SettingsCase{"nine numbers",
                     "[COMMON]\nMainForm=100,200,800,550,1,0,1,0,1\n",
                     true,
                     {true, false, true, false, true}},
        SettingsCase{"letters only", "[COMMON]\nMainForm=abcdef\n", false, {}},
        SettingsCase{"three numbers", "[COMMON]\nMainForm=100,200,800\n", false, {}},
        SettingsCase{"three numbers then text", "[COMMON]\nMainForm=100,200,800,x,1,1,1,1,1\n", false, {}},
        SettingsCase{"as earlier versions of this program wrote it, among other keys",
                     "[Other]\r\nMainForm=1,1,1,1,0,0,0,0,0\r\n[COMMON]\r\nLang=ru\r\n"
                     "MainForm=100,200,800,550,0,1,0,1,0\r\n",
                     true,
                     {false, true, false, true, false}},
        SettingsCase{"quoted",
                     "[COMMON]\nMainForm=\"100,200,800,550,1,1,1,1,1\"\n",
                     true,
                     {true, true, true, true, true}},
        SettingsCase{"no key", "[COMMON]\nOther=1\n", false, {}}, SettingsCase{"no file", "", false, {}}));

using MainFormSettingsFile = MainFormFixture;

TEST_F(MainFormSettingsFile, APlaceOnNoScreenKeepsTheDefaultPlaceButTheRestApplies) {
    // -30000 puts the frame on no screen: the window must stay on a screen yet still take the
    // stored size and boxes.
    WriteProgramSettings("[COMMON]\nMainForm=-30000,-30000,800,550,1,1,0,0,0\n");
    TMainForm& form = Show();
    EXPECT_NE(form.frameGeometry().topLeft(), QPoint(-30000, -30000));
    bool onScreen = false;
    for (const QScreen* screen : QGuiApplication::screens())
        onScreen |= screen->geometry().intersects(form.frameGeometry());
    EXPECT_TRUE(onScreen);
    EXPECT_EQ(form.size(), QSize(800, 550));
    EXPECT_TRUE(form.cbPollInputs->isChecked());
    EXPECT_TRUE(form.cbPollLLS->isChecked());
}

TEST_F(MainFormSettingsFile, SizeKeepsTheMinimumWidthAndStaysWithinTheDesktop) {
    // 100 is below the minimum width and 2000000000 above any desktop, so both are expected to be
    // clamped.
    WriteProgramSettings("[COMMON]\nMainForm=0,0,100,2000000000\n");
    TMainForm& form = Show();
    EXPECT_EQ(form.width(), TMainForm::kMinimumWidth);
    EXPECT_LE(form.height(), QGuiApplication::primaryScreen()->virtualSize().height());
}

TEST_F(MainFormSettingsFile, CloseCreatesTheFileWithNineNumbers) {
    TMainForm& form = Show();
    form.cbPollInputs->setChecked(true);
    form.cbPollOW->setChecked(true);
    // Checked only to show that GPS is not among the nine numbers written.
    form.cbPollGPS->setChecked(true);  // not stored
    // move takes x then y, so the written value should begin 30,40.
    form.move(40, 30);
    form.close();
    const QString path = QDir(programDir_.path()).filePath("Velmorabench.ini");
    const QString value = ReadIniValue(path, "COMMON", "MainForm");
    const QRect frame = form.frameGeometry();
    // Expected flags: inputs 1, LLS 0, CAN 0, 1-Wire 1, autostart 0.
    EXPECT_EQ(value, QString("%1,%2,%3,%4,1,0,0,1,0")
                         .arg(frame.top())
                         .arg(frame.left())
                         .arg(form.width())
                         .arg(form.height()));
    EXPECT_EQ(frame.topLeft(), QPoint(40, 30));
}

TEST_F(MainFormSettingsFile, CloseKeepsOtherSectionsAndKeysAndTheValueRoundTrips) {
    // The later byte comparison proves that a show and close keeps the other section, the key
    // order, the CRLF endings and the unchanged MainForm value.
    WriteProgramSettings(
        "[First]\r\nA=1\r\n[COMMON]\r\nLang=ru\r\nMainForm=100,200,800,550,0,1,1,0,1\r\nZ=2\r\n");
    Show().close();
    const QByteArray after = ReadFile(QDir(programDir_.path()).filePath("Velmorabench.ini"));
    EXPECT_EQ(after,
              "[First]\r\nA=1\r\n[COMMON]\r\nLang=ru\r\nMainForm=100,200,800,550,0,1,1,0,1\r\nZ=2\r\n");
}

TEST_F(MainFormSettingsFile, UnwritableProgramDirectoryUsesTheUserDirectoryAndReadsItFirst) {
    // A plain file stands where the program's directory would be: nothing can be written there.
    const QString blocker = QDir(programDir_.path()).filePath("readonly");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // programDir now names a regular file, so settings are expected to go to the user directory
    // instead.
    dirs_.programDir = blocker;
    const QString userFile = QDir(userDir_.path()).filePath("Velmorabench.ini");
    {
        TMainForm& form = Show();
        EXPECT_EQ(form.SettingsWritePath(), userFile);
        form.cbPollCAN->setChecked(true);
        form.close();
        // Destroying the window before the next Show() makes the second window read the file
        // afresh.
        form_.reset();
    }
    // Only CAN was checked, so the last five numbers are 0,0,1,0,0.
    EXPECT_TRUE(ReadIniValue(userFile, "COMMON", "MainForm").endsWith(",0,0,1,0,0"));
    TMainForm& again = Show();
    EXPECT_EQ(again.SettingsReadPath(), userFile);
    EXPECT_TRUE(again.cbPollCAN->isChecked());
}

TEST_F(MainFormSettingsFile, AReadOnlyProgramFileLeavesChangesInTheUsersCopyWhichIsReadFromThenOn) {
    const QByteArray programBytes = "[COMMON]\nMainForm=100,200,800,550,1,0,0,0,0\n";
    WriteProgramSettings(programBytes);
    const QString programFile = QDir(programDir_.path()).filePath("Velmorabench.ini");
    const QString userFile = QDir(userDir_.path()).filePath("Velmorabench.ini");
    // The folder takes new files, but the file in it may not be changed.
    SettingsFileAccess access = SettingsFileAccess::System();
    // Wraps the system check so only the program's own file reports as unwritable; the system
    // function is captured by value.
    access.fileCanBeWritten = [programFile, system = access.fileCanBeWritten](const QString& file) {
        return file != programFile && system(file);
    };
    {
        Create().SetSettingsAccessForTest(access);
        TMainForm& form = Show();
        // The program file is still read first, which checks the inputs box.
        EXPECT_EQ(form.SettingsReadPath(), programFile);
        EXPECT_TRUE(form.cbPollInputs->isChecked());
        form.cbPollCAN->setChecked(true);
        form.close();
        form_.reset();
    }
    // The user copy holds the inputs flag from the program file plus the CAN change.
    EXPECT_TRUE(ReadIniValue(userFile, "COMMON", "MainForm").endsWith(",1,0,1,0,0"));
    // The program file is left byte for byte.
    EXPECT_EQ(ReadFile(programFile).toStdString(), programBytes.toStdString());
    {
        Create().SetSettingsAccessForTest(access);
        TMainForm& again = Show();
        // Once the user copy exists, it is both read and written.
        EXPECT_EQ(again.SettingsReadPath(), userFile);
        EXPECT_EQ(again.SettingsWritePath(), userFile);
        EXPECT_TRUE(again.cbPollCAN->isChecked());  // the change stuck
        again.cbPollCAN->setChecked(false);
        again.cbPollOW->setChecked(true);
        again.close();
        form_.reset();
    }
    // Second session: CAN off, 1-Wire on, inputs still on.
    EXPECT_TRUE(ReadIniValue(userFile, "COMMON", "MainForm").endsWith(",1,0,0,1,0"));
    EXPECT_EQ(ReadFile(programFile).toStdString(), programBytes.toStdString());
}

TEST_F(MainFormSettingsFile, WritableProgramDirectoryIsUsedForBoth) {
    // Only five numbers, enough to place the window; this test is about the paths.
    WriteProgramSettings("[COMMON]\nMainForm=100,200,800,550,1\n");
    TMainForm& form = Show();
    const QString programFile = QDir(programDir_.path()).filePath("Velmorabench.ini");
    EXPECT_EQ(form.SettingsReadPath(), programFile);
    EXPECT_EQ(form.SettingsWritePath(), programFile);
    form.close();
    // With a writable program directory no user copy is made.
    EXPECT_FALSE(QFile::exists(QDir(userDir_.path()).filePath("Velmorabench.ini")));
}

}  // namespace
