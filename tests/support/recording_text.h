#pragma once
// A recording's text read as the playback reads it: the lines through a session stream, the comments to a
// recording reader.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "replay/recording_header.h"
#include "replay/session_file.h"

inline RecordingReader ReadRecordingText(const std::string& text,
                                         std::vector<SessionEntry>* entries = nullptr) {
    std::istringstream in(text);
    SessionStream stream(in);
    RecordingReader reader;
    stream.OnComment([&](int line, std::string_view comment) { reader.Comment(line, comment); });
    while (auto entry = stream.Next()) {
        if (entries) entries->push_back(*entry);
    }
    reader.Finish();
    return reader;
}
