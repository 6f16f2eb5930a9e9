#pragma once
// Poll steps of the CAN monitor: the request merges every reply into the thread's identifier list on the
// poll thread; the display shows the records the request marked, on the window's thread.

#include "poll/poll_run.h"

// Asks for the records seen since the last clear (5000-byte reply within 200 ms) and stores them in CanIds,
// marked fresh. True when the reply delivered at least one record.
bool RequestCan(PollRun& run);

// Shows the fresh records of CanIds in their order and clears their marks.
void ShowCan(PollRun& run);
