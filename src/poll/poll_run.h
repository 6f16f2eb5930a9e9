#pragma once
// What a group's step works with: the port to the tracker, the poll thread's fields, where its display goes,
// and the way to run something on the window's thread while the poll thread waits.

#include <functional>

#include "base/clock.h"
#include "base/screen.h"
#include "device/tracker_port.h"
#include "poll/poll_state.h"

struct PollRun {
    TrackerPort& port;
    PollState& state;
    DisplaySink& display;  // window's thread only
    Clock& clock;
    // Runs routine on the window's thread and waits for it; called there, it runs routine at once.
    std::function<void(const std::function<void()>&)> synchronize;

    void Show(const DecodedView& view) { display.Show(view); }
};
