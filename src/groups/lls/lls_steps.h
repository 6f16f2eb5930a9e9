#pragma once
// Poll steps of the LLS sensors: the request on the poll thread, the display on the window's thread, and the
// sensors' bus addresses told to the tracker (at set-up on the poll thread, and from the selection sync on
// the window's thread while the poll thread waits).

#include "poll/poll_run.h"

bool RequestLls(PollRun& run);
void ShowLls(PollRun& run);
// Sends LLSAddress; true when the tracker acknowledged it.
bool SendLlsAddresses(PollRun& run);
