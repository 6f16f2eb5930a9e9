// Settings files the program did not write: binary, huge, not a file at all, unreadable, very long values.
// The window starts either with what it can read or with its defaults; a save keeps every other byte of a
// file it can read and leaves a file it cannot read as it was, putting the settings in the user's copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/ini_file.h"
#include "support/main_form_fixture.h"

namespace {

enum class Kind { Bytes, Huge, Directory, Fifo, UnreadableThroughSeam };

struct HostileCase {
    const char* what;
    Kind kind;
    QByteArray bytes;   // Kind::Bytes: the file's contents
    QByteArray stored;  // the MainForm value inside bytes, replaced by a save; empty when refused
    bool boxes[5];      // inputs, lls, can, ow, autostart as the window starts
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.what;
}

QByteArray Hash(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return {};
    return hash.result();
}

// A file just over the size limit would do; 100 MB shows that nothing reads a file of any size whole.
void WriteHugeFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Other]\nKeep=1\n[COMMON]\nMainForm=100,200,800,550,1,1,1,1,1\n");
    const QByteArray block = QByteArray("; padding\n").repeated(100 * 1024);  // 1 MB
    for (int i = 0; i < 100; ++i) ASSERT_EQ(file.write(block), block.size());
}

class HostileSettingsFile : public MainFormFixture, public ::testing::WithParamInterface<HostileCase> {
  protected:
    QString ProgramFile() const { return QDir(programDir_.path()).filePath(TMainForm::kSettingsFileName); }
    QString UserFile() const { return QDir(userDir_.path()).filePath(TMainForm::kSettingsFileName); }

    void Place(const HostileCase& c) {
        switch (c.kind) {
            case Kind::Bytes:
                WriteProgramSettings(c.bytes);
                break;
            case Kind::Huge:
                WriteHugeFile(ProgramFile());
                break;
            case Kind::Directory:
                ASSERT_TRUE(QDir().mkpath(ProgramFile()));
                break;
            case Kind::Fifo:
                ASSERT_EQ(::mkfifo(QFile::encodeName(ProgramFile()).constData(), 0600), 0);
                break;
            case Kind::UnreadableThroughSeam: {
                WriteProgramSettings("[Mine]\nKeep=me\n[COMMON]\nMainForm=100,200,800,550,1,1,1,1,1\n");
                SettingsFileAccess access = SettingsFileAccess::System();
                access.read = [program = ProgramFile(), system = access.read](const QString& file) {
                    if (file == program) return IniFileBytes{IniFileBytes::Status::Refused, {}};
                    return system(file);
                };
                form_->SetSettingsAccessForTest(access);
                break;
            }
        }
    }
};

TEST_P(HostileSettingsFile, StartsWithWhatItCanReadAndNeverLosesTheRest) {
    const HostileCase& c = GetParam();
    Create();
    const QSize designed = form_->size();
    Place(c);
    const QFileInfo before(ProgramFile());
    const QByteArray hashBefore = before.isFile() ? Hash(ProgramFile()) : QByteArray();

    TMainForm& form = Show();
    QCheckBox* boxes[] = {form.cbPollInputs, form.cbPollLLS, form.cbPollCAN, form.cbPollOW,
                          form.cbAutoStartPoll};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[i]->isChecked(), c.boxes[i]) << "box " << i;
    if (c.stored.isEmpty()) {
        EXPECT_EQ(form.size(), designed);
    }

    // The operator's choice this run, which the close must keep somewhere.
    for (QCheckBox* box : boxes) box->setChecked(false);
    form.cbPollCAN->setChecked(true);
    form.cbAutoStartPoll->setChecked(true);
    form.close();
    form_.reset();

    if (c.stored.isEmpty()) {
        // Refused: left exactly as it was, and the settings went to the user's copy.
        const QFileInfo after(ProgramFile());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
        if (before.isFile()) {
            EXPECT_EQ(Hash(ProgramFile()), hashBefore);
        }
        EXPECT_TRUE(ReadIniValue(UserFile(), "COMMON", "MainForm").endsWith(",0,0,1,0,1"))
            << ReadIniValue(UserFile(), "COMMON", "MainForm").toStdString();
    } else {
        // Read: only the value changed, every other byte of the file is where it was.
        const QByteArray after = ReadFile(ProgramFile());
        const QString written = ReadIniValue(ProgramFile(), "COMMON", "MainForm");
        EXPECT_TRUE(written.endsWith(",0,0,1,0,1")) << written.toStdString();
        QByteArray expected = c.bytes;
        expected.replace("MainForm=" + c.stored, "MainForm=" + written.toLatin1());
        EXPECT_EQ(after, expected);
        EXPECT_FALSE(QFile::exists(UserFile()));
    }
}

const QByteArray kLongText = QByteArray(10000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSettingsFile,
    ::testing::Values(
        HostileCase{
            "NUL bytes (a binary or UTF-16 file)",
            Kind::Bytes,
            QByteArray("[COMMON]\nMainForm=100,200,800,550,1,1,1,1,1\n") + QByteArray("\0\x01\x02\xff\n", 5),
            {},
            {}},
        HostileCase{
            "8-bit and invalid UTF-8 bytes around the value",
            Kind::Bytes,
            "[\xcf\xf0\xe8]\nName=\xff\xfe\xc3\x28\x80\n[COMMON]\nMainForm=100,200,800,550,1,0,1,0,1\n"
            "After=\xe9\xed\n",
            "100,200,800,550,1,0,1,0,1",
            {true, false, true, false, true}},
        HostileCase{"lines ending in CR only",
                    Kind::Bytes,
                    "[Other]\rKeep=1\r[COMMON]\rMainForm=100,200,800,550,0,1,0,1,0\rTail=x\r",
                    "100,200,800,550,0,1,0,1,0",
                    {false, true, false, true, false}},
        HostileCase{"mixed line ends",
                    Kind::Bytes,
                    "[A]\r\nK=1\n[COMMON]\rMainForm=100,200,800,550,1,1,0,0,0\r\nZ=2\n\r\n[B]\rQ=3\n",
                    "100,200,800,550,1,1,0,0,0",
                    {true, true, false, false, false}},
        HostileCase{"a 10,000-character value of another key",
                    Kind::Bytes,
                    "[Other]\nLong=" + kLongText + "\n[COMMON]\nMainForm=100,200,800,550,1,0,0,0,1\n",
                    "100,200,800,550,1,0,0,0,1",
                    {true, false, false, false, true}},
        HostileCase{"a 10,000-character settings value",
                    Kind::Bytes,
                    "[COMMON]\nMainForm=100,200,800,550,0,0,1,1,1" + kLongText + "\n[After]\nKeep=1\n",
                    "100,200,800,550,0,0,1,1,1" + kLongText,
                    {false, false, true, true, true}},
        HostileCase{"100 MB", Kind::Huge, {}, {}, {}},
        HostileCase{"a directory where the file should be", Kind::Directory, {}, {}, {}},
        HostileCase{"a FIFO where the file should be", Kind::Fifo, {}, {}, {}},
        HostileCase{"unreadable", Kind::UnreadableThroughSeam, {}, {}, {}}));

}  // namespace
