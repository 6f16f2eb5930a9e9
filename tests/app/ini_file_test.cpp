/*
 * Tests the settings-file layer from two sides. IniDocument parses bytes with FromBytes, answers
 * lookups with Value, rewrites one key with SetValue and returns the text with ToBytes. The
 * path-based ReadIniValue, WriteIniValue and LoadIniFile read and save a real file in a temporary
 * folder. The document cases fix how section and key names are matched, how quotes around a value
 * are dropped and that a write changes only the line it touches. The parameterised suites cover
 * every kind of line end and each thing LoadIniFile refuses to read.
 */
#include "app/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

// Earlier versions of this program wrote the value bare, without quotes.
TEST(IniDocument, ReadsTheValueUnquotedAsEarlierVersionsWroteIt) {
    // Value returns the whole text after the equals sign, commas included; nothing splits it into
    // fields.
    const auto doc = IniDocument::FromBytes("[COMMON]\r\nMainForm=100,200,800,550,1,0,1,0,1\r\n");
    EXPECT_EQ(doc.Value("COMMON", "MainForm").value_or("?"), "100,200,800,550,1,0,1,0,1");
}

TEST(IniDocument, QuotesBlanksAndLetterCaseOfNames) {
    // The earlier [other] section has its own MainForm, so a lookup that ignored section
    // boundaries would find "wrong" first.
    const auto doc = IniDocument::FromBytes(
        "; comment\n[other]\nMainForm=wrong\n[ common ]\n  mainform =  \"1,2,3,4\"  \nKey2='x'\nEmpty=\n");
    // "[ common ]" and "  mainform " still match COMMON and MainForm, so names are trimmed and
    // compared without regard to case. Blanks around the value go, then its pair of double quotes.
    EXPECT_EQ(doc.Value("COMMON", "MainForm").value_or("?"), "1,2,3,4");
    // Single quotes are stripped the same way as double ones.
    EXPECT_EQ(doc.Value("common", "KEY2").value_or("?"), "x");
    // An empty value is present and empty, which is distinct from a missing key.
    EXPECT_EQ(doc.Value("COMMON", "Empty").value_or("?"), "");
    EXPECT_FALSE(doc.Value("COMMON", "Missing").has_value());
    // An unknown section yields nullopt, just as an unknown key does.
    EXPECT_FALSE(doc.Value("Nowhere", "MainForm").has_value());
}

TEST(IniDocument, ReplacesTheKeyAndKeepsEverythingElseByteForByte) {
    // CR LF ends, a comment holding bytes outside ASCII, a blank line and an unterminated last
    // line must all come out as they went in; only the MainForm line may differ.
    const QByteArray before =
        "[First]\r\nA=1\r\n; note "
        "\xcf\xf0\xe8\r\n\r\n[COMMON]\r\nBefore=x\r\nMainForm=1,2,3,4\r\nAfter=y\r\n[Last]\r\nZ=9";
    IniDocument doc = IniDocument::FromBytes(before);
    doc.SetValue("COMMON", "MainForm", "5,6,7,8,0,0,0,0,0");
    const QByteArray expected =
        "[First]\r\nA=1\r\n; note "
        "\xcf\xf0\xe8\r\n\r\n[COMMON]\r\nBefore=x\r\nMainForm=5,6,7,8,0,0,0,0,0\r\nAfter=y\r\n"
        "[Last]\r\nZ=9\r\n";
    // The only other change is that the unterminated "Z=9" is closed with CR LF, the first line
    // end in the file.
    EXPECT_EQ(doc.ToBytes(), expected);
}

TEST(IniDocument, AddsAMissingKeyToItsSectionAndAMissingSectionAtTheEnd) {
    // The blank line before [Next] is not part of COMMON's keys, so the new key goes straight
    // after Other=1, in front of the blank line.
    IniDocument doc = IniDocument::FromBytes("[COMMON]\nOther=1\n\n[Next]\nB=2\n");
    doc.SetValue("COMMON", "MainForm", "1,2,3,4");
    EXPECT_EQ(doc.ToBytes(), "[COMMON]\nOther=1\nMainForm=1,2,3,4\n\n[Next]\nB=2\n");

    // From no bytes at all, SetValue creates both the section and the key. With no line end to
    // copy, LF is used.
    IniDocument fresh = IniDocument::FromBytes("");
    fresh.SetValue("COMMON", "MainForm", "9");
    EXPECT_EQ(fresh.ToBytes(), "[COMMON]\nMainForm=9\n");
}

TEST(IniDocument, ASectionThatAppearsTwiceIsReadAndWrittenOnlyWhereItFirstStands) {
    // COMMON stands twice, each time holding its own MainForm.
    const QByteArray before =
        "[COMMON]\nMainForm=1,2,3,4\n[Other]\nA=1\n[COMMON]\nMainForm=9,9,9,9\nLate=x\n";
    IniDocument doc = IniDocument::FromBytes(before);
    EXPECT_EQ(doc.Value("COMMON", "MainForm").value_or("?"), "1,2,3,4");
    // Late exists only in the second COMMON block, so it is not found: reading stops at the first
    // occurrence.
    EXPECT_FALSE(doc.Value("COMMON", "Late").has_value());
    doc.SetValue("COMMON", "MainForm", "5,6,7,8");
    // The added key also joins the first block. The second block comes out unchanged, duplicate
    // MainForm included.
    doc.SetValue("COMMON", "Added", "y");
    EXPECT_EQ(doc.ToBytes(),
              "[COMMON]\nMainForm=5,6,7,8\nAdded=y\n[Other]\nA=1\n[COMMON]\nMainForm=9,9,9,9\nLate=x\n");
}

TEST(IniFile, WriteCreatesTheFileAndKeepsOtherKeysOnLaterWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Velmorabench.ini");
    // Before any write there is no file, so ReadIniValue returns the default passed as its fourth
    // argument.
    EXPECT_EQ(ReadIniValue(path, "COMMON", "MainForm", "none"), "none");
    ASSERT_TRUE(WriteIniValue(path, "COMMON", "MainForm", "1,2,3,4,0,0,0,0,0"));
    EXPECT_EQ(ReadIniValue(path, "COMMON", "MainForm"), "1,2,3,4,0,0,0,0,0");

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // This section is appended without going through WriteIniValue. The next write must start
        // from what the file now holds, or it would be lost.
        file.write("[Mine]\nKeep=me\n");
    }
    ASSERT_TRUE(WriteIniValue(path, "COMMON", "MainForm", "5,6,7,8,1,1,1,1,1"));
    EXPECT_EQ(ReadIniValue(path, "COMMON", "MainForm"), "5,6,7,8,1,1,1,1,1");
    EXPECT_EQ(ReadIniValue(path, "Mine", "Keep"), "me");
}

TEST(IniFile, WriteIntoAPlaceThatIsNotADirectoryFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blocker = dir.filePath("plainfile");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A regular file stands where the parent folder should be, so the target cannot be created and
    // WriteIniValue has to report false.
    EXPECT_FALSE(WriteIniValue(blocker + "/Velmorabench.ini", "COMMON", "MainForm", "1"));
}

// One line-end scenario. value is "?" when the key is absent, to match value_or in the test.
struct LineEndCase {
    const char* what;
    QByteArray before;
    QByteArray value;  // MainForm as read
    QByteArray after;  // after MainForm was set to "5,6,7,8"
};

// Lets gtest name a case by its description instead of dumping its raw bytes.
void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.what;
}

class IniLineEnds : public ::testing::TestWithParam<LineEndCase> {};

// Each line keeps its own end; a line the program adds takes the file's first line end.
TEST_P(IniLineEnds, ReadAndKeptLineByLine) {
    const LineEndCase& c = GetParam();
    IniDocument doc = IniDocument::FromBytes(c.before);
    EXPECT_EQ(doc.Value("COMMON", "MainForm").value_or("?"), c.value);
    doc.SetValue("COMMON", "MainForm", "5,6,7,8");
    EXPECT_EQ(doc.ToBytes(), c.after);
}

// "CR CR LF" splits into a lone CR end and then a CR LF end, with an empty line between them, not
// one odd ending. In "mixed" the 0xff byte passes through untouched. The last case has no COMMON,
// so a section is appended. Before that, the unterminated K=1 is closed with CR LF, the file's
// first end.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniLineEnds,
    ::testing::Values(LineEndCase{"CR only", "[A]\rK=1\r[COMMON]\rMainForm=1,2,3,4\rZ=2\r", "1,2,3,4",
                                  "[A]\rK=1\r[COMMON]\rMainForm=5,6,7,8\rZ=2\r"},
                      LineEndCase{"CR only, key added", "[COMMON]\rOther=1\r[B]\rQ=1", "?",
                                  "[COMMON]\rOther=1\rMainForm=5,6,7,8\r[B]\rQ=1\r"},
                      LineEndCase{"mixed", "[A]\r\nK=1\n[COMMON]\rMainForm=1\r\n\n\r\rZ=\xff\n", "1",
                                  "[A]\r\nK=1\n[COMMON]\rMainForm=5,6,7,8\r\n\n\r\rZ=\xff\n"},
                      LineEndCase{"CR CR LF is a CR line end then a CR LF one",
                                  "[COMMON]\r\r\nMainForm=1\r\r\n", "1",
                                  "[COMMON]\r\r\nMainForm=5,6,7,8\r\r\n"},
                      LineEndCase{"section added after an unterminated last line", "[A]\r\nK=1", "?",
                                  "[A]\r\nK=1\r\n[COMMON]\r\nMainForm=5,6,7,8\r\n"}));

// make builds the thing at the path, and status is what LoadIniFile must report for it.
struct RefusedCase {
    const char* what;
    std::function<void(const QString& path)> make;
    IniFileBytes::Status status;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.what;
}

// A failed ASSERT here leaves only this helper, not the calling test; gtest still records the
// failure.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class IniFileLoad : public ::testing::TestWithParam<RefusedCase> {};

// Whatever stands at the path, loading returns at once, and a write leaves anything refused untouched.
TEST_P(IniFileLoad, RefusesWhatIsNoSettingsFileAndAWriteLeavesItAlone) {
    const RefusedCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Velmorabench.ini");
    c.make(path);
    // LoadIniFile is called on every kind of entry, a FIFO included, and must come back with a
    // status in each case.
    const IniFileBytes loaded = LoadIniFile(path);
    EXPECT_EQ(loaded.status, c.status);
    // The rest holds only for refused paths. For Missing, a write would rightly create the file,
    // and for Read it would rightly change it.
    if (c.status != IniFileBytes::Status::Refused) return;
    // A refusal hands back no bytes at all, so nothing partial of a rejected file reaches a
    // parser.
    EXPECT_TRUE(loaded.bytes.isEmpty());
    const QFileInfo before(path);
    // A refused file reads as if absent: the default comes back.
    EXPECT_EQ(ReadIniValue(path, "COMMON", "MainForm", "none"), "none");
    EXPECT_FALSE(WriteIniValue(path, "COMMON", "MainForm", "1,2,3,4"));
    const QFileInfo after(path);
    // Kind and size are compared before and after. The listing must then hold only the original
    // entry, so the failed write left nothing beside it. QDir::System is needed so that a FIFO is
    // listed at all.
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{"Velmorabench.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileLoad,
    ::testing::Values(
        RefusedCase{"nothing there", [](const QString&) {}, IniFileBytes::Status::Missing},
        RefusedCase{"exactly at the size limit",
                    [](const QString& p) {
                        // "[COMMON]\nMainForm=1\n" is 8 + 1 + 10 + 1 = 20 bytes, so the file is
                        // exactly kIniFileSizeLimit bytes long and must still be read.
                        WriteBytes(p, "[COMMON]\nMainForm=1\n" + QByteArray(kIniFileSizeLimit - 20, ';'));
                    },
                    IniFileBytes::Status::Read},
        RefusedCase{"one byte over the size limit",
                    [](const QString& p) { WriteBytes(p, QByteArray(kIniFileSizeLimit + 1, ';')); },
                    IniFileBytes::Status::Refused},
        RefusedCase{"a NUL byte",
                    [](const QString& p) { WriteBytes(p, QByteArray("[COMMON]\nMainForm=1\0\n", 21)); },
                    IniFileBytes::Status::Refused},
        RefusedCase{"UTF-16 text",
                    [](const QString& p) { WriteBytes(p, QByteArray("\xff\xfe[\0C\0]\0\n\0", 10)); },
                    IniFileBytes::Status::Refused},
        RefusedCase{"a directory", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); },
                    IniFileBytes::Status::Refused},
        RefusedCase{"a FIFO (opening it would wait for a writer)",
                    [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
                    IniFileBytes::Status::Refused}));

}  // namespace
