#pragma once
// A recording is the port's trace with comment lines that the replay tool passes over:
//
//   # orvantrix-recording 1                       the first line: a recording, and its format's version
//   # program: Orvantrix Control for WiFi 1.3.0
//   # started: 2026-12-17T03:15:02.123+03:00       local time when the recording began
//   # started-utc: 2026-12-17T00:15:02.123Z
//   # tracker: OV000001                            the identification shown in the window's header
//   # firmware: 3.09
//   # hardware: 4
//   # binding: d2xx                                d2xx (FTDI's library) or kernel (the serial port)
//
// The header is the block of comment lines from the first line on; keys it does not know are passed over.
// Later, stamped like the exchanges (ms since the recording began):
//
//   # @<ms> link tracker=<t> firmware=<f> hardware=<h> binding=<b>   a tracker identified again
//   # @<ms> edit <control> <text>                                   a multiplier typed into its edit
//
// Values are written with the trace's escapes, a space also escaped, so that each stays one word.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/readings.h"

inline constexpr int kRecordingVersion = 1;

struct RecordingIdentity {
    QString tracker;
    QString firmware;
    QString hardware;
    QString binding;
    bool operator==(const RecordingIdentity&) const = default;
};

struct RecordingHeader {
    int version = kRecordingVersion;
    QString program;
    QString startedLocal;        // as written: ISO 8601 with the offset
    ReadingTime startedUtc = 0;  // ms since the epoch
    RecordingIdentity identity;
};

// What happened at a moment of the recording besides its bytes.
struct RecordingEvent {
    enum class Kind { Link, Edit };
    Kind kind = Kind::Link;
    std::uint64_t ms = 0;
    int line = 0;
    RecordingIdentity identity;  // Link
    QString control;             // Edit
    QString text;                // Edit
};

// The header's lines, each ending in a line break.
std::string HeaderText(const RecordingHeader& header);
// The text of an event's comment line, without the "# ".
std::string EventText(const RecordingEvent& event);

// Reads the comment lines of a recording as a session stream passes them (SessionStream::OnComment).
class RecordingReader {
  public:
    void Comment(int line, std::string_view text);
    // Once the stream has ended (or stopped): the checks that need the whole header.
    void Finish();

    // A header was found (the first line names a recording).
    bool IsRecording() const { return recording_; }
    const RecordingHeader& Header() const { return header_; }
    // The first fault found, "line N: ..."; empty while there is none.
    const std::string& Error() const { return error_; }
    // Events read since the last TakeEvents, in their order.
    std::vector<RecordingEvent> TakeEvents();

  private:
    void HeaderLine(int line, std::string_view text);
    void EventLine(int line, std::string_view text);
    void Fail(int line, const std::string& what);

    RecordingHeader header_;
    bool recording_ = false;
    bool firstSeen_ = false;
    int headerEnd_ = 0;  // the last line of the header block
    std::vector<RecordingEvent> events_;
    std::string error_;
};
