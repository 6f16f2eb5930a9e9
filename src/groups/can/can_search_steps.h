#pragma once
// The tracker's CAN search, driven by three one-shot commands: started when CAN polling begins, cleared after
// every reading, stopped when CAN polling is deselected and whenever polling ends. True on the tracker's
// acknowledgement.

#include "poll/poll_run.h"

bool StartCanSearch(PollRun& run);
bool StopCanSearch(PollRun& run);
bool ClearCanSearch(PollRun& run);
