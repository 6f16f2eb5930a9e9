#include "app/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Earlier versions of this program wrote the value bare, without quotes.
TEST(IniDocument, ReadsTheValueUnquotedAsEarlierVersionsWroteIt) {
    const auto doc = IniDocument::FromBytes("[COMMON]\r\nMainForm=100,200,800,550,1,0,1,0,1\r\n");
    EXPECT_EQ(doc.Value("COMMON", "MainForm").value_or("?"), "100,200,800,550,1,0,1,0,1");
}

TEST(IniDocument, QuotesBlanksAndLetterCaseOfNames) {
    const auto doc = IniDocument::FromBytes(
        "; comment\n[other]\nMainForm=wrong\n[ common ]\n  mainform =  \"1,2,3,4\"  \nKey2='x'\nEmpty=\n");
    EXPECT_EQ(doc.Value("COMMON", "MainForm").value_or("?"), "1,2,3,4");
    EXPECT_EQ(doc.Value("common", "KEY2").value_or("?"), "x");
    EXPECT_EQ(doc.Value("COMMON", "Empty").value_or("?"), "");
    EXPECT_FALSE(doc.Value("COMMON", "Missing").has_value());
    EXPECT_FALSE(doc.Value("Nowhere", "MainForm").has_value());
}

TEST(IniDocument, ReplacesTheKeyAndKeepsEverythingElseByteForByte) {
    const QByteArray before =
        "[First]\r\nA=1\r\n; note "
        "\xcf\xf0\xe8\r\n\r\n[COMMON]\r\nBefore=x\r\nMainForm=1,2,3,4\r\nAfter=y\r\n[Last]\r\nZ=9";
    IniDocument doc = IniDocument::FromBytes(before);
    doc.SetValue("COMMON", "MainForm", "5,6,7,8,0,0,0,0,0");
    const QByteArray expected =
        "[First]\r\nA=1\r\n; note "
        "\xcf\xf0\xe8\r\n\r\n[COMMON]\r\nBefore=x\r\nMainForm=5,6,7,8,0,0,0,0,0\r\nAfter=y\r\n"
        "[Last]\r\nZ=9\r\n";
    EXPECT_EQ(doc.ToBytes(), expected);
}

TEST(IniDocument, AddsAMissingKeyToItsSectionAndAMissingSectionAtTheEnd) {
    IniDocument doc = IniDocument::FromBytes("[COMMON]\nOther=1\n\n[Next]\nB=2\n");
    doc.SetValue("COMMON", "MainForm", "1,2,3,4");
    EXPECT_EQ(doc.ToBytes(), "[COMMON]\nOther=1\nMainForm=1,2,3,4\n\n[Next]\nB=2\n");

    IniDocument fresh = IniDocument::FromBytes("");
    fresh.SetValue("COMMON", "MainForm", "9");
    EXPECT_EQ(fresh.ToBytes(), "[COMMON]\nMainForm=9\n");
}

TEST(IniDocument, ASectionThatAppearsTwiceIsReadAndWrittenOnlyWhereItFirstStands) {
    const QByteArray before =
        "[COMMON]\nMainForm=1,2,3,4\n[Other]\nA=1\n[COMMON]\nMainForm=9,9,9,9\nLate=x\n";
    IniDocument doc = IniDocument::FromBytes(before);
    EXPECT_EQ(doc.Value("COMMON", "MainForm").value_or("?"), "1,2,3,4");
    EXPECT_FALSE(doc.Value("COMMON", "Late").has_value());
    doc.SetValue("COMMON", "MainForm", "5,6,7,8");
    doc.SetValue("COMMON", "Added", "y");
    EXPECT_EQ(doc.ToBytes(),
              "[COMMON]\nMainForm=5,6,7,8\nAdded=y\n[Other]\nA=1\n[COMMON]\nMainForm=9,9,9,9\nLate=x\n");
}

TEST(IniFile, WriteCreatesTheFileAndKeepsOtherKeysOnLaterWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Velmorabench.ini");
    EXPECT_EQ(ReadIniValue(path, "COMMON", "MainForm", "none"), "none");
    ASSERT_TRUE(WriteIniValue(path, "COMMON", "MainForm", "1,2,3,4,0,0,0,0,0"));
    EXPECT_EQ(ReadIniValue(path, "COMMON", "MainForm"), "1,2,3,4,0,0,0,0,0");

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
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
    EXPECT_FALSE(WriteIniValue(blocker + "/Velmorabench.ini", "COMMON", "MainForm", "1"));
}

}  // namespace
