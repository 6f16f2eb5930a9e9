/*
 * Gathers every data group's pieces into program-wide tables. It builds one GroupSteps record
 * whose slots point at each group's request, display and send functions, created once on first
 * use. It builds the display reset by appending each group's reset view, and the control names and
 * readings by concatenating the groups' lists. It also builds the replay table, which maps a
 * recorded command to the step that re-runs it. Each replay wrapper shows a reply only when its
 * request or send reports success, so a refused exchange leaves the display as it was.
 */
#include "groups/all/all_groups.h"

#include "groups/can/can_decoder.h"
#include "groups/can/can_names.h"
#include "groups/can/can_readings.h"
#include "groups/can/can_reply.h"
#include "groups/can/can_search_steps.h"
#include "groups/can/can_steps.h"
#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_names.h"
#include "groups/counters/counters_readings.h"
#include "groups/counters/counters_reply.h"
#include "groups/counters/counters_steps.h"
#include "groups/gps/gps_names.h"
#include "groups/gps/gps_readings.h"
#include "groups/gps/gps_reply.h"
#include "groups/gps/gps_steps.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_names.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/inputs/inputs_reply.h"
#include "groups/inputs/inputs_steps.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_names.h"
#include "groups/lls/lls_readings.h"
#include "groups/lls/lls_reply.h"
#include "groups/lls/lls_steps.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_names.h"
#include "groups/onewire/onewire_readings.h"
#include "groups/onewire/onewire_reply.h"
#include "groups/onewire/onewire_steps.h"

namespace {

GroupSteps MakeSteps() {
    GroupSteps steps;
    steps.RequestInputs = RequestInputs;
    steps.ShowInputs = ShowInputs;
    steps.SendOutputs = SendOutputs;
    steps.ShowOutputs = ShowOutputs;
    steps.RequestCounters = RequestCounters;
    steps.ShowCounters = ShowCounters;
    steps.RequestCan = RequestCan;
    steps.ShowCan = ShowCan;
    steps.RequestLls = RequestLls;
    steps.ShowLls = ShowLls;
    steps.SendLlsAddresses = SendLlsAddresses;
    steps.RequestOneWire = RequestOneWire;
    steps.ShowIButtons = ShowIButtons;
    steps.ShowOwTemps = ShowOwTemps;
    steps.ReadOwConfig = ReadOwConfig;
    steps.StartCanSearch = StartCanSearch;
    steps.StopCanSearch = StopCanSearch;
    steps.ClearCanSearch = ClearCanSearch;
    steps.RequestGps = RequestGps;
    steps.ShowGps = ShowGps;
    return steps;
}

using ReplayRun = std::function<void(PollRun&, const std::string&)>;

// A request whose accepted reply its display shows.
ReplayRun Displayed(GroupSteps::Request request, GroupSteps::Show show) {
    // The recorded command is ignored here because these requests are fixed. Only the request's
    // own result decides whether the display changes.
    return [request, show](PollRun& run, const std::string&) {
        if (request(run)) show(run);
    };
}

// A 1-Wire search of one family and its display.
ReplayRun OneWireSearch(int family, GroupSteps::Show show) {
    // The family goes to the shared RequestOneWire, so one request function serves both the
    // iButton search and the sensor search.
    return [family, show](PollRun& run, const std::string&) {
        if (RequestOneWire(run, family)) show(run);
    };
}

// The outputs the recorded command asked for, sent and, when the tracker confirmed them, shown.
void ReplayOutputs(PollRun& run, const std::string& command) {
    // The operator's choice is parsed back out of the recorded command text. A command that does
    // not parse leaves the stored wish and the display untouched.
    const auto wish = ParseOutputsCommand(command);
    if (!wish) return;
    // SendOutputs receives only the run, so the wish must be stored in its state before the send.
    run.state.OutputWish = *wish;
    if (SendOutputs(run)) ShowOutputs(run);
}

}  // namespace

const GroupSteps& AllGroupSteps() {
    // A function-local static is built on the first call and shared after that, and C++ makes that
    // first initialisation thread-safe.
    static const GroupSteps steps = MakeSteps();
    return steps;
}

DecodedView WholeResetView() {
    // The order of the appends fixes the order of the entries in the combined view: inputs,
    // counters, level sensors, 1-Wire, then CAN.
    DecodedView view = InputsResetView();
    view.Append(CountersResetView());
    view.Append(LlsResetView());
    view.Append(OneWireResetView());
    view.Append(CanResetView());
    return view;
}

ControlNames AllControlNames() {
    // Names are appended group by group in this order. The readings below use a different order,
    // but GroupByTab regroups them by tab anyway.
    ControlNames names = inputs::Controls();
    for (const ControlNames& more :
         {counters::Controls(), lls::Controls(), onewire::Controls(), gps::Controls(), can::Controls()})
        names.insert(names.end(), more.begin(), more.end());
    return names;
}

ReadingTabs AllReadings() {
    ReadingDecls all = inputs::ReadingList();
    for (const ReadingDecls& more : {counters::ReadingList(), lls::ReadingList(), can::ReadingList(),
                                     onewire::ReadingList(), gps::ReadingList()})
        all.insert(all.end(), more.begin(), more.end());
    return GroupByTab(all);
}

std::vector<ReplayStep> ReplaySteps() {
    // An entry with prefix false must equal the whole recorded command. The framed request is
    // matched by its "HDRV" signature, and the outputs command by its "SET_OUT:" head, whose
    // remainder ReplayOutputs parses.
    return {
        {kInputsCommand, false, Displayed(RequestInputs, ShowInputs)},
        {kCountersCommand, false, Displayed(RequestCounters, ShowCounters)},
        {kLlsCommand, false, Displayed(RequestLls, ShowLls)},
        {OwSearchCommand(kOwIButtonFamily), false, OneWireSearch(kOwIButtonFamily, ShowIButtons)},
        {OwSearchCommand(kOwSensorFamily), false, OneWireSearch(kOwSensorFamily, ShowOwTemps)},
        // The configuration record's framed request (it shows the record itself).
        {"HDRV", true, [](PollRun& run, const std::string&) { ReadOwConfig(run); }},
        {kGpsCommand, false, Displayed(RequestGps, ShowGps)},
        {kCanCommand, false, Displayed(RequestCan, ShowCan)},
        {"SET_OUT:", true, ReplayOutputs},
    };
}
