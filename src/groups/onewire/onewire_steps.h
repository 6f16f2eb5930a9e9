#pragma once
// Poll steps of the 1-Wire bus: the searches for iButton keys (family 1) and temperature sensors (family 40)
// on the poll thread with their displays on the window's thread, and the configuration record read at set-up
// (poll thread) and from the selection sync (window's thread, while the poll thread waits).

#include "poll/poll_run.h"

// Searches the family's devices into OwDevices; for temperature sensors also reads each one's temperature.
// False when the search got no address reply.
bool RequestOneWire(PollRun& run, int family);
void ShowIButtons(PollRun& run);
void ShowOwTemps(PollRun& run);

// Reads the configuration record into OwConfigRecord and shows it on the window's thread; false when the
// framed request failed.
bool ReadOwConfig(PollRun& run);
void ShowOwConfig(PollRun& run);
