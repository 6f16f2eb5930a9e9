#pragma once
// Recorded decode sessions: each is recorded from the simulator's tracker model at fixed scenario times (so
// it is the same on every machine), checked in as tests/fixtures/replay/<name>.session beside the screen it
// must replay to, <name>.chk. A group adds its sessions to the list in golden_sessions.cpp.

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/tracker_model.h"

// Writes the exchanges of a tracker model in the session format, as the program's trace does.
class SessionRecorder {
  public:
    explicit SessionRecorder(const sim::TrackerConfig& config) : model_(config) {}

    // The command at scenario time ms, with the model's reply; returns the last reply ("" for none).
    std::string Ask(std::int64_t ms, const std::string& command);
    // The command at ms answered with reply instead of the model's answer ("" for no answer), as a tracker
    // with a fault would.
    void AskAnswered(std::int64_t ms, const std::string& command, const std::string& reply);
    // The command at ms whose reply misses its deadline: no reply, and the reply taken out of the queue at
    // staleMs, before the next request, as the program's trace records it.
    void AskLate(std::int64_t ms, const std::string& command, std::int64_t staleMs);
    // The command at ms answered with its reply padded to bytes, more than the request's buffer: no reply,
    // and all of it taken out of the queue.
    void AskOversize(std::int64_t ms, const std::string& command, std::size_t bytes);
    // A comment line, saying what the next exchanges show.
    void Note(const std::string& text);

    sim::TrackerModel& Model() { return model_; }
    std::string Text() const { return out_.str(); }

  private:
    sim::TrackerModel model_;
    std::ostringstream out_;
};

struct GoldenSession {
    std::string name;
    std::function<std::string()> record;
};

const std::vector<GoldenSession>& GoldenSessions();
