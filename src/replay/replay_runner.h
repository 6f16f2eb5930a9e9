#pragma once
// Replays a recorded session or trace through the program's own request steps and decoders: each recorded
// exchange that a step makes runs that step against a port answering from the recording, and what its
// display shows is printed. The identification gives the hardware version; each greeting starts a new poll
// run (the thread's state starts afresh and the display is reset, as the window does).

#include <cstdint>
#include <ostream>
#include <vector>

#include "replay/replay_screen.h"
#include "replay/session_file.h"

struct ReplaySummary {
    std::size_t exchanges = 0;  // in the recording
    std::size_t displayed = 0;  // exchanges that ran a step
    std::size_t passed = 0;     // exchanges no step asked for where one was expected
    std::uint8_t hardwareVersion = 0;
    std::uint32_t firmwareVersion = 0;
};

// out: where the changes are printed (nullptr: silent). The screen afterwards holds what the window would
// show at the end of the recording.
ReplaySummary Replay(const std::vector<SessionEntry>& entries, ReplayScreen& screen);
