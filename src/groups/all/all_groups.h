#pragma once
// Every data group together: the poll cycle's step table, the whole display reset, the names the groups
// declare, and which recorded exchange replays through which step.

#include <functional>
#include <string>
#include <vector>

#include "base/control_name.h"
#include "base/decoded_view.h"
#include "poll/group_steps.h"
#include "poll/poll_run.h"

// The steps of every group built.
const GroupSteps& AllGroupSteps();

// Every group's part of the display reset, in one view.
DecodedView WholeResetView();

// Every control name the built groups declare, with its kind.
ControlNames AllControlNames();

// A recorded exchange that a group's step makes and displays: the command it begins with (whole, or its
// beginning when prefix is set) and the step with its display.
struct ReplayStep {
    std::string command;
    bool prefix = false;
    std::function<void(PollRun&)> run;
};
std::vector<ReplayStep> ReplaySteps();
