#include "groups/all/all_groups.h"

#include "groups/can/can_decoder.h"
#include "groups/can/can_names.h"
#include "groups/can/can_reply.h"
#include "groups/can/can_search_steps.h"
#include "groups/can/can_steps.h"
#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_names.h"
#include "groups/counters/counters_reply.h"
#include "groups/counters/counters_steps.h"
#include "groups/gps/gps_names.h"
#include "groups/gps/gps_reply.h"
#include "groups/gps/gps_steps.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_names.h"
#include "groups/inputs/inputs_reply.h"
#include "groups/inputs/inputs_steps.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_names.h"
#include "groups/lls/lls_reply.h"
#include "groups/lls/lls_steps.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_names.h"
#include "groups/onewire/onewire_reply.h"
#include "groups/onewire/onewire_steps.h"

namespace {

GroupSteps MakeSteps() {
    GroupSteps steps;
    steps.RequestInputs = RequestInputs;
    steps.ShowInputs = ShowInputs;
    steps.SendOutputs = SendOutputs;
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

// A request whose accepted reply its display shows.
std::function<void(PollRun&)> Displayed(GroupSteps::Request request, GroupSteps::Show show) {
    return [request, show](PollRun& run) {
        if (request(run)) show(run);
    };
}

// A 1-Wire search of one family and its display.
std::function<void(PollRun&)> OneWireSearch(int family, GroupSteps::Show show) {
    return [family, show](PollRun& run) {
        if (RequestOneWire(run, family)) show(run);
    };
}

}  // namespace

const GroupSteps& AllGroupSteps() {
    static const GroupSteps steps = MakeSteps();
    return steps;
}

DecodedView WholeResetView() {
    DecodedView view = InputsResetView();
    view.Append(CountersResetView());
    view.Append(LlsResetView());
    view.Append(OneWireResetView());
    view.Append(CanResetView());
    return view;
}

ControlNames AllControlNames() {
    ControlNames names = inputs::Controls();
    for (const ControlNames& more :
         {counters::Controls(), lls::Controls(), onewire::Controls(), gps::Controls(), can::Controls()})
        names.insert(names.end(), more.begin(), more.end());
    return names;
}

std::vector<ReplayStep> ReplaySteps() {
    return {
        {kInputsCommand, false, Displayed(RequestInputs, ShowInputs)},
        {kCountersCommand, false, Displayed(RequestCounters, ShowCounters)},
        {kLlsCommand, false, Displayed(RequestLls, ShowLls)},
        {OwSearchCommand(kOwIButtonFamily), false, OneWireSearch(kOwIButtonFamily, ShowIButtons)},
        {OwSearchCommand(kOwSensorFamily), false, OneWireSearch(kOwSensorFamily, ShowOwTemps)},
        // The configuration record's framed request (it shows the record itself).
        {"HDRV", true, [](PollRun& run) { ReadOwConfig(run); }},
        {kGpsCommand, false, Displayed(RequestGps, ShowGps)},
        {kCanCommand, false, Displayed(RequestCan, ShowCan)},
    };
}
