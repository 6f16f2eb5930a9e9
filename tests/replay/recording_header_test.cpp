// The recording's header and events: written, read back, and refused with the line when they are wrong.
#include "replay/recording_header.h"

#include <gtest/gtest.h>

#include <sstream>

#include "replay/recording_scan.h"
#include "replay/replay_runner.h"
#include "replay/session_file.h"
#include "support/recording_text.h"

namespace {

// All four identity texts and the program name are filled, and the tracker's text holds a letter
// outside ASCII, so the round trip covers escaping.
RecordingHeader SampleHeader() {
    RecordingHeader header;
    header.program = QStringLiteral("Orvantrix Control for WiFi 1.3.0");
    header.startedLocal = QStringLiteral("2026-12-17T03:15:02.123+03:00");
    header.startedUtc = 1797466502123;  // 2026-12-17T00:15:02.123Z
    header.identity = {QStringLiteral("OV 0001=ä"), QStringLiteral("3.09"), QStringLiteral("4"),
                       QStringLiteral("d2xx")};
    return header;
}

TEST(RecordingHeader, WrittenAndReadBack) {
    const RecordingHeader header = SampleHeader();
    const std::string text = HeaderText(header);
    // The first line is the format's mark with version 1: "# orvantrix-recording 1\n" is 24
    // characters.
    EXPECT_EQ(text.substr(0, 24), "# orvantrix-recording 1\n");
    EXPECT_NE(text.find("# started-utc: 2026-12-17T00:15:02.123Z\n"), std::string::npos) << text;
    // One trace line follows the header, since a recording with no exchange would not be a whole
    // file.
    const RecordingReader reader = ReadRecordingText(text + "10 A -> a\n");
    ASSERT_TRUE(reader.Error().empty()) << reader.Error();
    ASSERT_TRUE(reader.IsRecording());
    EXPECT_EQ(reader.Header().identity, header.identity);
    EXPECT_EQ(reader.Header().startedUtc, header.startedUtc);
    EXPECT_EQ(reader.Header().startedLocal, header.startedLocal);
    EXPECT_EQ(reader.Header().program, header.program);
}

// A tracker's number is the tracker's text: written escaped, a value of letters outside ASCII takes several
// times its length in the file and still reads back whole.
TEST(RecordingHeader, ValuesUpToTheBoundReadBackWhateverTheirLetters) {
    RecordingHeader header = SampleHeader();
    header.identity.tracker = QString(256, QChar(0x0416));  // "Ж", two bytes, eight characters escaped
    // U+FFFD takes three bytes in UTF-8, so this tests a second width of escaped letter at the
    // bound.
    header.program = QString(256, QChar(0xFFFD));           // what a byte that is no UTF-8 reads as
    const RecordingReader reader = ReadRecordingText(HeaderText(header) + "1 A -> a\n");
    EXPECT_TRUE(reader.Error().empty()) << reader.Error();
    EXPECT_EQ(reader.Header().identity.tracker, header.identity.tracker);
    EXPECT_EQ(reader.Header().program, header.program);
}

TEST(RecordingHeader, EventsWrittenAndReadBackInOrder) {
    RecordingEvent link;
    link.kind = RecordingEvent::Kind::Link;
    link.ms = 1500;
    link.identity = {QStringLiteral("OV 2"), QStringLiteral("3.10"), QStringLiteral("5"),
                     QStringLiteral("kernel")};
    RecordingEvent edit;
    edit.kind = RecordingEvent::Kind::Edit;
    edit.ms = 1600;
    edit.control = QStringLiteral("edAin1Mult");
    edit.text = QStringLiteral("1,5 x=2");
    // A copy of the edit whose text is cleared, to show that an edit to an empty text is still
    // written and read back.
    RecordingEvent blank = edit;
    blank.ms = 1700;
    blank.text.clear();
    const std::string text = HeaderText(SampleHeader()) + "1000 A -> a\n# " + EventText(link) + "\n# " +
                             EventText(edit) + "\n# " + EventText(blank) + "\n1800 B -> b\n";
    RecordingReader reader = ReadRecordingText(text);
    ASSERT_TRUE(reader.Error().empty()) << reader.Error();
    const std::vector<RecordingEvent> events = reader.TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, RecordingEvent::Kind::Link);
    EXPECT_EQ(events[0].ms, 1500u);
    EXPECT_EQ(events[0].identity, link.identity);
    EXPECT_EQ(events[1].control, edit.control);
    EXPECT_EQ(events[1].text, edit.text);
    EXPECT_EQ(events[1].line, 11);
    EXPECT_TRUE(events[2].text.isEmpty());
    // TakeEvents moves the events out, so a second call finds none.
    EXPECT_TRUE(reader.TakeEvents().empty()) << "taken once";
}

TEST(RecordingHeader, FaultsAreNamedWithTheirLine) {
    const std::string good = HeaderText(SampleHeader());
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // The tracker line is removed with its non-ASCII letter in the escaped form it takes in the
    // file; the length of the literal text would be too short.
    std::string noTracker = good;
    noTracker.replace(noTracker.find("# tracker: "), std::string("# tracker: OV 0001=\\xC3\\xA4\n").size(),
                      "");
    const Case cases[] = {
        {"a later format", "# orvantrix-recording 2\n# tracker: X\n1 A -> a\n",
         "line 1: recording format 2 is not known"},
        {"no version", "# orvantrix-recording x\n1 A -> a\n", "line 1: not a recording header"},
        {"no tracker", noTracker, "line 7: the header names no tracker"},
        {"a start that is no time", "# orvantrix-recording 1\n# tracker: X\n# started-utc: soon\n",
         "line 3: the start time is no time"},
        {"a value too long", "# orvantrix-recording 1\n# tracker: " + std::string(300, 'x') + "\n",
         "line 2: a header value longer than 256 characters"},
        {"an event without a time", good + "1 A -> a\n# @soon edit edAin1Mult 2\n", "line 10: not an event"},
        {"a link with a stray word", good + "1 A -> a\n# @5 link tracker\n", "line 10: not an event"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadRecordingText(c.text).Error(), c.error) << c.name;
}

TEST(RecordingHeader, ATraceIsNoRecordingAndItsCommentsAreNoHeader) {
    // Without the format's mark on the first line, a comment that looks like a header field, or an
    // event, is neither read as one nor refused.
    const RecordingReader reader =
        ReadRecordingText("# a note: of the golden tooling\n1 A -> a\n# @5 edit x y\n");
    EXPECT_FALSE(reader.IsRecording());
    EXPECT_TRUE(reader.Error().empty());
}

TEST(RecordingHeader, ARecordingReplaysAsItsTraceAlone) {
    const std::string trace =
        "0 FL_READ_VERSION$ -> KTVR-3.09\n100 START_TEST -> TEST_STARTED\n"
        "1000 INPUTS_TEST -> INPUTS_STATE:1,0,1,0,1,0,1,0,500,600,700,800;\n";
    RecordingEvent edit;
    edit.kind = RecordingEvent::Kind::Edit;
    edit.ms = 500;
    edit.control = QStringLiteral("edAin1Mult");
    edit.text = QStringLiteral("2");
    // The same three exchanges, with a header before them and an edit event after them: the replay
    // screen must show exactly what the bare trace gives.
    const std::string recording = HeaderText(SampleHeader()) + trace + "# " + EventText(edit) + "\n";
    std::ostringstream plain;
    std::ostringstream recorded;
    {
        std::istringstream in(trace);
        SessionStream stream(in);
        ReplayScreen screen(&plain);
        Replay(stream, screen);
    }
    {
        std::istringstream in(recording);
        SessionStream stream(in);
        ReplayScreen screen(&recorded);
        Replay(stream, screen);
    }
    EXPECT_FALSE(plain.str().empty());
    EXPECT_EQ(recorded.str(), plain.str());
}

// The port's trace puts stale bytes taken out of the queue before a request on lines of their own, and what
// it learns of the line on plain comments: a recording with them reads without a fault and plays as without.
TEST(RecordingScan, StaleLinesAndPortNotesAreNoFault) {
    const std::string before =
        "0 FL_READ_VERSION$ -> KTVR-3.09\n0 GET_HVERSION -> \\x04\n100 START_TEST -> TEST_STARTED\n"
        "# latency timer: 2 ms\n"
        "1000 1WIRE_SEARCH_40 -> 1WARE_ADDR:28:01:02:03:04:05:06:07;\n";
    // The stale line has the same time as the request after it and stands between the search and
    // that request.
    const std::string stale = "1010 <stale> -> 1WARE_TEMP:1264;\n";
    const std::string after =
        "1010 1WIRE_READ_TEMP_2801020304050607; -> 1WARE_TEMP:1300;\n"
        "1500 INPUTS_TEST -> (none)\n"
        "1600 <stale> -> INPUTS_STATE:1,0,1,0,1,0,1,0,500,600,700,800;\n"
        "1600 COUNTERS_TEST -> COUNTERS_STATE:9,80,897,9577,208,1686,0,0,0,0,0,0,0,0,0,0;\n";
    const std::string recording = HeaderText(SampleHeader()) + before + stale + after;
    std::istringstream scanned(recording);
    const RecordingScan scan = ScanRecording(scanned);
    EXPECT_TRUE(scan.error.empty()) << scan.error;
    // The duration is the time of the last line, 1600, whatever comments and stale lines stand
    // before it.
    EXPECT_EQ(scan.durationMs, 1600u);

    const auto play = [](const std::string& text, std::string& shown) {
        std::istringstream in(text);
        SessionStream stream(in);
        std::ostringstream out;
        ReplayScreen screen(&out);
        const ReplaySummary summary = Replay(stream, screen);
        EXPECT_TRUE(stream.Errors().empty());
        shown = out.str();
        return summary;
    };
    std::string withStale;
    std::string withoutStale;
    const ReplaySummary summary = play(recording, withStale);
    play(HeaderText(SampleHeader()) + before + after, withoutStale);
    // Passed counts exchanges skipped over to reach a request; a stale line taken by a request is
    // not one of them.
    EXPECT_EQ(summary.passed, 0u) << "a stale line is no exchange a step missed";
    EXPECT_NE(withStale.find("lblOWTemp1"), std::string::npos) << "the temperature was read";
    // The stale temperature is not shown, so the screen matches the run without the stale line.
    EXPECT_EQ(withStale, withoutStale);
}

TEST(RecordingScan, MeasuresTheRecordingAndTakesATracesIdentificationFromItsExchanges) {
    // A plain trace has no header, so the identity is taken from the replies to the two version
    // commands, and the duration from the last line's time.
    std::istringstream trace("0 FL_READ_VERSION$ -> KTVR-3.09\n0 GET_HVERSION -> \\x04\n7000 A -> a\n");
    const RecordingScan scan = ScanRecording(trace);
    EXPECT_TRUE(scan.error.empty()) << scan.error;
    EXPECT_FALSE(scan.isRecording);
    EXPECT_EQ(scan.durationMs, 7000u);
    EXPECT_EQ(scan.exchanges, 3u);
    EXPECT_EQ(scan.identity.firmware, QStringLiteral("3.09"));
    EXPECT_EQ(scan.identity.hardware, QStringLiteral("4"));
}

TEST(RecordingScan, TheFirstFaultStopsIt) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // std::string(…, 16) keeps the bytes after the first NUL, which the plain literal would cut
    // off. Any unreadable line stops the scan with its line number, as does a line one character
    // over kMaxSessionLine.
    const Case cases[] = {
        {"empty", "", "no exchange with a tracker"},
        {"only comments", "# x\n", "no exchange with a tracker"},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "line 1: not an exchange"},
        {"garbled in the middle", "1 A -> a\n2 B -> \x01\n3 C -> c\n", "line 2: not an exchange"},
        {"a line too long", "1 A -> a\n" + std::string(kMaxSessionLine + 1, 'z'),
         "line 2: longer than 1 MiB"},
        {"a bad header", "# orvantrix-recording 9\n1 A -> a\n", "line 1: recording format 9 is not known"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(ScanRecording(in).error, c.error) << c.name;
    }
}

}  // namespace
