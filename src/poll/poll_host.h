#pragma once
// What the poll thread needs from the window: the operator's selections, the LLS addresses typed in, where
// displays go, and an object on the window's thread to run them there. The main window implements it.

#include <QObject>
#include <array>
#include <cstdint>

#include "base/screen.h"

struct Selections {
    std::array<bool, 2> outputs{};  // cbdOut1, cbdOut2
    bool can = false;
    bool inputs = false;
    bool lls = false;
    bool ow = false;
    bool gps = false;
};

class PollHost {
  public:
    virtual ~PollHost() = default;
    // Window's thread.
    virtual Selections ReadSelections() = 0;
    virtual std::array<std::int32_t, 8> ReadLlsAddresses() = 0;
    virtual DisplaySink& WindowDisplay() = 0;
    // An object that lives on the window's thread; display calls are queued to it.
    virtual QObject* WindowContext() = 0;
};
