#pragma once
// The window's side of the poll thread for tests without a window: selections set by the test, displays
// recorded, and no window's thread (displays and syncs run on the poll thread itself).

#include <mutex>

#include "poll/poll_host.h"
#include "support/recording_screen.h"

class StandInHost : public PollHost {
  public:
    Selections ReadSelections() override {
        const std::lock_guard<std::mutex> lock(mutex);
        return selections;
    }
    std::array<std::int32_t, 8> ReadLlsAddresses() override { return {}; }
    DisplaySink& WindowDisplay() override { return screen; }
    QObject* WindowContext() override { return nullptr; }

    void Set(const Selections& s) {
        const std::lock_guard<std::mutex> lock(mutex);
        selections = s;
    }

    std::mutex mutex;
    Selections selections;
    RecordingScreen screen;
};
