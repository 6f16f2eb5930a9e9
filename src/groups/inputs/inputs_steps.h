#pragma once
// Poll steps of the inputs and outputs: the request on the poll thread, the display on the window's thread,
// and the outputs sent whenever the operator's wish differs from what the tracker confirmed, with a display
// of what it confirmed (readings only).

#include "poll/poll_run.h"

bool RequestInputs(PollRun& run);
void ShowInputs(PollRun& run);
bool SendOutputs(PollRun& run);
void ShowOutputs(PollRun& run);
