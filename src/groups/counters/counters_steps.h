#pragma once
// Poll steps of the counters: the request on the poll thread, the display (which keeps the running totals)
// on the window's thread.

#include "poll/poll_run.h"

bool RequestCounters(PollRun& run);
void ShowCounters(PollRun& run);
