// The trace's format: the port writes one line an exchange, and the replay tool reads it back byte for byte.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "device/byte_trace.h"
#include "replay/session_file.h"

namespace {

// Reads in binary mode so every byte, a carriage return too, reaches the comparison as written.
std::string ReadAll(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TraceFormat, EscapingRoundTripsEveryByte) {
    std::string all;
    // All 256 byte values are escaped and restored; the last check pins the form, in which a
    // backslash is itself written as \x5C, so in a trace a backslash always starts an escape.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    const std::string escaped = EscapeBytes(all);
    // char may be signed, so a byte from 0x80 up that came through unescaped would also fail here.
    for (const char c : escaped) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(c);
    EXPECT_EQ(UnescapeBytes(escaped), all);
    EXPECT_EQ(EscapeBytes("A\\B\x04"), "A\\x5CB\\x04");
}

TEST(TraceFormat, MalformedEscapesAreTakenAsTheyStand) {
    // Only a backslash, x and two hex digits decode; one digit, non-hex letters or a lone
    // backslash stay literal.
    EXPECT_EQ(UnescapeBytes("\\x4"), "\\x4");
    EXPECT_EQ(UnescapeBytes("\\xZZ"), "\\xZZ");
    EXPECT_EQ(UnescapeBytes("\\"), "\\");
    EXPECT_EQ(UnescapeBytes("ab\\x41"), "abA");
}

TEST(TraceFormat, OneLineAnExchangePiecesJoinedRepliesGathered) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.trace");
    ByteTrace trace;
    ASSERT_TRUE(trace.Open(path, 1000));
    // Writes with no read between them join into one command, reads join into its reply, and a
    // line is written when a write follows a read, or at Close; times count from Open's 1000, so
    // 1250 gives 250, and the nul byte is written as \x00.
    trace.Wrote(1010, "INPUTS_TEST", 11);
    trace.Read("INPUTS_STATE:1,", 15);
    trace.Read("2;", 2);
    trace.Wrote(1250, "HDRV", 4);  // a frame in two pieces is one command
    trace.Wrote(1252, "1.0\0", 4);
    trace.Read(nullptr, 0);  // a read that got nothing
    trace.Wrote(1300, "GPS_CONTROL", 11);
    trace.Read(nullptr, 0);
    trace.Close();
    EXPECT_EQ(ReadAll(path),
              "10 INPUTS_TEST -> INPUTS_STATE:1,2;\n"
              "250 HDRV1.0\\x00 -> (none)\n"
              "300 GPS_CONTROL -> (none)\n");

    std::istringstream in(ReadAll(path));
    const SessionRead read = ReadSession(in);
    ASSERT_EQ(read.entries.size(), 3u);
    // The explicit length of 8 keeps the nul that would end the literal.
    EXPECT_EQ(read.entries[1].command, std::string("HDRV1.0\0", 8));
    EXPECT_EQ(read.entries[0].reply, "INPUTS_STATE:1,2;");
    EXPECT_TRUE(read.entries[2].reply.empty());
    EXPECT_EQ(read.entries[1].ms, 250u);
}

TEST(TraceFormat, NoFileNoTrace) {
    ByteTrace trace;
    EXPECT_FALSE(trace.Open(QStringLiteral("/nonexistent-dir-orv/x.trace"), 0));
    trace.Wrote(1, "X", 1);  // a trace that is not open takes bytes and writes nothing
    EXPECT_FALSE(trace.IsOpen());
}

TEST(SessionFile, CommentsBlankLinesAndWrongLines) {
    // Comment and blank lines are skipped, the CR of a CRLF line dropped, and a non-numeric time
    // or a line without the arrow is an error; entries keep their line number, counted from 1.
    std::istringstream in(
        "# a comment\n"
        "\n"
        "12 START_TEST -> TEST_STARTED\r\n"
        "x BAD -> LINE\n"
        "13 NOARROW\n"
        "14 CMD -> (none)\n");
    const SessionRead read = ReadSession(in);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].command, "START_TEST");
    EXPECT_EQ(read.entries[0].reply, "TEST_STARTED");
    EXPECT_EQ(read.entries[0].line, 3);
    EXPECT_EQ(read.entries[1].command, "CMD");
    EXPECT_EQ(read.errors.size(), 2u);
}

}  // namespace

namespace {

TEST(RecordingFile, MadeWithOwnerOnlyRightsAndNeverOverAFileOrThroughALink) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.orvtrace"));
    ByteTrace trace;
    QString error;
    // The header comes before any exchange, and times count from OpenNew's 100.
    ASSERT_TRUE(trace.OpenNew(path, 100, "# head\n", &error)) << error.toStdString();
    trace.Wrote(110, "A", 1);
    trace.Read("a", 1);
    trace.Close();
    EXPECT_EQ(ReadAll(path), "# head\n10 A -> a\n");
    EXPECT_EQ(QFile::permissions(path) & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadUser | QFileDevice::WriteUser);

    // A second OpenNew on the same path fails with an error and leaves the first file's bytes as
    // they were.
    EXPECT_FALSE(trace.OpenNew(path, 0, "# again\n", &error)) << "a file that is there";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(path), "# head\n10 A -> a\n");

    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link.orvtrace"));
    ASSERT_TRUE(QFile::link(target, link));  // dangling: an open that followed it would make target
    EXPECT_FALSE(trace.OpenNew(link, 0, "# x\n", &error));
    EXPECT_FALSE(QFile::exists(target));
}

TEST(RecordingFile, AFailedWriteClosesTheTraceAndTellsOnce) {
    // A trace is only ever a regular file of the user's, so the full disk comes through the test seam.
    QTemporaryDir dir;
    ByteTrace trace;
    int notices = 0;
    trace.SetFailureNotice([&] { ++notices; });
    ASSERT_TRUE(trace.Open(dir.filePath(QStringLiteral("full.trace")), 0));
    trace.FailWritesForTest();  // every write from now on: no space left
    trace.Wrote(1, "A", 1);
    trace.Read("a", 1);
    trace.Flush();
    // The first failing write marks the trace failed and closes it; the later calls do nothing, so
    // the notice runs once.
    EXPECT_TRUE(trace.Failed());
    EXPECT_FALSE(trace.IsOpen());
    trace.Wrote(2, "B", 1);
    trace.Read("b", 1);
    trace.Flush();
    EXPECT_EQ(notices, 1);
}

TEST(RecordingFile, ANoteWaitsForTheExchangeInProgress) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.trace"));
    ByteTrace trace;
    ASSERT_TRUE(trace.Open(path, 0));
    trace.Wrote(5, "A", 1);
    trace.Note("@6 edit x 1");  // from the window's thread while the poll thread waits for a reply
    trace.Read("a", 1);
    trace.Wrote(9, "B", 1);
    trace.Note("@9 edit x 2");
    trace.Close();
    // A note made during an exchange waits for that exchange's line; the last one follows the line
    // Close writes for B.
    EXPECT_EQ(ReadAll(path), "5 A -> a\n# @6 edit x 1\n9 B -> (none)\n# @9 edit x 2\n");
    EXPECT_EQ(trace.Size(), ReadAll(path).size());
}

}  // namespace
