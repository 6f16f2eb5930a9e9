#pragma once
// Every data group together: the poll cycle's step table, the whole display reset, the names and readings
// the groups declare, and which recorded exchange replays through which step.

#include <functional>
#include <string>
#include <vector>

#include "base/control_name.h"
#include "base/decoded_view.h"
#include "base/readings.h"
#include "poll/group_steps.h"
#include "poll/poll_run.h"

// The steps of every group built.
const GroupSteps& AllGroupSteps();

// Every group's part of the display reset, in one view.
DecodedView WholeResetView();

// Every control name the built groups declare, with its kind.
ControlNames AllControlNames();

// Every reading the built groups declare, grouped by the tab that shows it, the tabs in the window's order:
// for the lists a user picks readings from (trends, checks).
ReadingTabs AllReadings();

// A recorded exchange that a group's step makes and displays: the command it begins with (whole, or its
// beginning when prefix is set) and the step with its display.
// The step gets the recorded command (a step that sends what the operator chose takes the choice from it).
struct ReplayStep {
    std::string command;
    bool prefix = false;
    std::function<void(PollRun&, const std::string& command)> run;
};
std::vector<ReplayStep> ReplaySteps();
