#pragma once
// Poll steps of the GPS receiver: the request on the poll thread, the display on the window's thread.

#include "poll/poll_run.h"

bool RequestGps(PollRun& run);
void ShowGps(PollRun& run);
