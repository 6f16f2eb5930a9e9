// The trace's format: the port writes one line an exchange, and the replay tool reads it back byte for byte.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "device/byte_trace.h"
#include "replay/session_file.h"

namespace {

std::string ReadAll(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TraceFormat, EscapingRoundTripsEveryByte) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    const std::string escaped = EscapeBytes(all);
    for (const char c : escaped) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(c);
    EXPECT_EQ(UnescapeBytes(escaped), all);
    EXPECT_EQ(EscapeBytes("A\\B\x04"), "A\\x5CB\\x04");
}

TEST(TraceFormat, MalformedEscapesAreTakenAsTheyStand) {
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
