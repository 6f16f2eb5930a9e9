/*
 * Reads a whole stream once, counting exchanges and keeping the latest time, while a
 * RecordingReader gets the comments. For a trace, the identity comes from the first version reply
 * that parses and the first hardware reply. For a recording, the header's identity replaces those.
 * The error is the first of a stream error, a stop, a header fault, or no exchange at all.
 */
#include "replay/recording_scan.h"

#include "device/firmware_reply.h"
#include "replay/session_file.h"

RecordingScan ScanRecording(std::istream& in) {
    RecordingScan scan;
    SessionStream stream(in);
    RecordingReader reader;
    stream.OnComment([&reader](int line, std::string_view text) { reader.Comment(line, text); });
    bool firmwareSeen = false;
    bool hardwareSeen = false;
    while (auto entry = stream.Next()) {
        ++scan.exchanges;
        scan.durationMs = std::max(scan.durationMs, entry->ms);
        // Stops at the first fault, after counting the entry that showed it.
        if (!stream.Errors().empty() || !reader.Error().empty()) break;
        if (!firmwareSeen && entry->command == "FL_READ_VERSION$" && entry->reply.size() >= 9) {
            if (const auto numbers = ParseFirmwareReply(entry->reply.c_str())) {
                firmwareSeen = true;
                scan.identity.firmware =
                    QString::asprintf("%d.%02d", int(numbers->major), int(numbers->minor));
            }
        } else if (!hardwareSeen && entry->command == "GET_HVERSION" && !entry->reply.empty()) {
            hardwareSeen = true;
            // The hardware version is the reply's first byte as a number from 0 to 255.
            scan.identity.hardware = QString::number(static_cast<unsigned char>(entry->reply[0]));
        }
    }
    reader.Finish();
    scan.isRecording = reader.IsRecording();
    scan.header = reader.Header();
    if (scan.isRecording) scan.identity = scan.header.identity;
    if (!stream.Errors().empty())
        scan.error = stream.Errors().front();
    else if (!stream.Stopped().empty())
        scan.error = stream.Stopped();
    else if (!reader.Error().empty())
        scan.error = reader.Error();
    else if (scan.exchanges == 0)
        scan.error = "no exchange with a tracker";
    return scan;
}
