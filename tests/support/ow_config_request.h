#pragma once
// The 1-Wire configuration request exactly as the program writes it (a framed command 6), for recorded
// sessions that must hold it.

#include <functional>
#include <string>

#include "groups/onewire/onewire_steps.h"
#include "poll/poll_run.h"
#include "poll/poll_state.h"
#include "support/recording_screen.h"
#include "support/scripted_port.h"
#include "support/test_clocks.h"

inline std::string OwConfigRequest() {
    ManualClock clock{0};
    ScriptedPort port{clock};
    PollState state;
    RecordingScreen screen;
    PollRun run{port, state, screen, clock, [](const std::function<void()>& routine) { routine(); }};
    ReadOwConfig(run);
    return port.sent.empty() ? std::string() : port.sent.front().command;
}
