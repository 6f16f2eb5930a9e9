// A recording is read a line at a time, bounded: an over-long line ends the reading, a garbled one is no
// exchange, and comments reach whoever asks for them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "replay/session_file.h"

namespace {

// Next returns an empty optional at the end or after a stop, which ends the loop.
std::vector<SessionEntry> All(SessionStream& stream) {
    std::vector<SessionEntry> entries;
    while (auto entry = stream.Next()) entries.push_back(*entry);
    return entries;
}

TEST(SessionStream, ALineLongerThanTheBoundEndsTheReadingWithItsNumber) {
    std::istringstream in("1 A -> a\n2 B -> " + std::string(kMaxSessionLine, 'x') + "\n3 C -> c\n");
    SessionStream stream(in);
    const auto entries = All(stream);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].command, "A");
    EXPECT_EQ(stream.Stopped(), "line 2: longer than 1 MiB");
    EXPECT_FALSE(stream.Next()) << "nothing after the stop";
}

TEST(SessionStream, ALineJustWithinTheBoundIsRead) {
    // "1 B -> " is 7 characters, so with this reply the line is kMaxSessionLine - 1 characters
    // long, inside the bound.
    const std::string reply(kMaxSessionLine - 8, 'y');
    std::istringstream in("1 B -> " + reply + "\n");
    SessionStream stream(in);
    const auto entries = All(stream);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].reply, reply);
    EXPECT_TRUE(stream.Stopped().empty());
}

TEST(SessionStream, EndlessZeroesStopAtTheBound) {
    // What /dev/zero gives: one line that never ends.
    std::istringstream in(std::string(kMaxSessionLine + 10, '\0'));
    SessionStream stream(in);
    EXPECT_FALSE(stream.Next());
    EXPECT_EQ(stream.Stopped(), "line 1: longer than 1 MiB");
}

TEST(SessionStream, BytesTheTraceEscapesMakeALineNoExchange) {
    struct Case {
        const char* name;
        std::string line;
    };
    const Case cases[] = {
        {"a raw zero", std::string("5 A -> a\0b", 10)},
        {"a raw control", "5 A -> a\x01"},
        {"a byte above ASCII", "5 A -> \xC3\xA9"},
        {"no arrow", "5 A"},
        {"no time", "A -> a"},
        {"a time out of range", "99999999999999999999999 A -> a"},
    };
    for (const Case& c : cases) {
        std::istringstream in("1 X -> x\n" + c.line + "\n7 Y -> y\n");
        SessionStream stream(in);
        const auto entries = All(stream);
        ASSERT_EQ(entries.size(), 2u) << c.name;
        EXPECT_EQ(entries[1].command, "Y") << c.name;
        ASSERT_EQ(stream.Errors().size(), 1u) << c.name;
        EXPECT_EQ(stream.Errors()[0], "line 2: not an exchange") << c.name;
    }
}

TEST(SessionStream, CommentsGoToTheHandlerWithTheirLines) {
    std::istringstream in("# first\n1 A -> a\n\n#second: two\r\n2 B -> (none)");
    SessionStream stream(in);
    std::vector<std::pair<int, std::string>> comments;
    stream.OnComment(
        [&](int line, std::string_view text) { comments.emplace_back(line, std::string(text)); });
    const auto entries = All(stream);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].line, 5) << "the last line has no line end";
    EXPECT_TRUE(entries[1].reply.empty());
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[0], std::make_pair(1, std::string(" first")));
    EXPECT_EQ(comments[1], std::make_pair(4, std::string("second: two")));
}

TEST(SessionStream, ErrorsAreKeptUpToTheBoundAndAllCounted) {
    std::string text;
    // None of the 250 lines is an exchange, so every one is counted while only kMaxErrors messages
    // are kept, and Line() ends at 250.
    for (int i = 0; i < 250; ++i) text += "garbage\n";
    std::istringstream in(text);
    SessionStream stream(in);
    EXPECT_FALSE(stream.Next());
    EXPECT_EQ(stream.Errors().size(), SessionStream::kMaxErrors);
    EXPECT_EQ(stream.ErrorCount(), 250u);
    EXPECT_EQ(stream.Line(), 250);
}

}  // namespace
