#pragma once
// A look through a whole recording or trace before it is played: every line must read, the header (if
// any) must be sound, and there must be exchanges. Streamed: memory stays the same for any length.

#include <cstdint>
#include <istream>
#include <string>

#include "replay/recording_header.h"

struct RecordingScan {
    std::string error;  // the first fault, "line N: ..." or what the whole lacks; empty when sound
    bool isRecording = false;
    RecordingHeader header;
    // The identification: the header's, or for a trace what its identification exchanges answered.
    RecordingIdentity identity;
    std::uint64_t durationMs = 0;  // the last exchange's time
    std::size_t exchanges = 0;
};

RecordingScan ScanRecording(std::istream& in);
