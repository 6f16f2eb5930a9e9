#pragma once
// Replays a recorded session or trace through the program's own request steps and decoders: each recorded
// exchange that a step makes runs that step against a port answering from the recording, and what its
// display shows goes to the display given. The identification gives the hardware version; each greeting
// starts a new poll run (the thread's state starts afresh and the display is reset, as the window does).

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "base/screen.h"
#include "groups/all/all_groups.h"
#include "poll/poll_run.h"
#include "poll/poll_state.h"
#include "replay/replay_port.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"

struct ReplaySummary {
    std::size_t exchanges = 0;  // taken from the recording
    std::size_t displayed = 0;  // exchanges that ran a step
    std::size_t passed = 0;     // exchanges no step asked for where one was expected
    std::uint8_t hardwareVersion = 0;
    std::uint32_t firmwareVersion = 0;
};

// The recording's own time: what the steps measure (an iButton announced again after 5 s) follows it.
class RecordedClock : public Clock {
  public:
    std::uint32_t Now() const override { return now_; }
    void Sleep(std::uint32_t) override {}
    void Set(std::uint64_t ms) { now_ = static_cast<std::uint32_t>(ms); }

  private:
    std::uint32_t now_ = 0;
};

// One recorded exchange at a time, so that a caller can pace it (the window's playback) or run it all.
class ReplayRunner {
  public:
    // What the runner tells its caller besides the views: the time of the exchange about to run, and a
    // display reset (a greeting or an identification), which the caller makes on its display.
    struct Hooks {
        std::function<void(std::uint64_t ms)> time;
        std::function<void()> reset;
    };

    ReplayRunner(EntrySource& source, DisplaySink& display, Hooks hooks);

    // The tracker as a recording's header names it, for a recording begun after the identification; the
    // texts as the window's header shows them ("3.09", "4"). One left empty changes nothing.
    void StartWith(const QString& firmware, const QString& hardware);

    // The time of the next exchange, or nothing at the end.
    std::optional<std::uint64_t> NextTime();
    // Runs the next exchange; false at the end.
    bool Step();

    const ReplaySummary& Summary() const { return summary_; }

  private:
    Hooks hooks_;
    RecordedClock clock_;
    ReplayPort port_;
    PollState state_;
    PollRun run_;
    std::vector<ReplayStep> steps_;
    ReplaySummary summary_;
};

// Runs a whole recording into screen, which prints what each reply changes (when it has somewhere to print)
// and afterwards holds what the window would show at its end.
ReplaySummary Replay(EntrySource& source, ReplayScreen& screen);
ReplaySummary Replay(const std::vector<SessionEntry>& entries, ReplayScreen& screen);
