#pragma once
// The data groups' side of the poll cycle: the steps the cycle calls in its fixed order. Request steps run on
// the poll thread and return true when they accepted a reply; display routines run on the window's thread
// while the poll thread waits; the one-shot steps return true on the tracker's acknowledgement. The groups
// fill the table; a step left empty belongs to a group not built: its request takes nothing and its one-shot
// step succeeds without a word to the tracker.

struct PollRun;

struct GroupSteps {
    using Request = bool (*)(PollRun&);
    using Show = void (*)(PollRun&);

    Request RequestInputs = nullptr;
    Show ShowInputs = nullptr;
    Request SendOutputs = nullptr;
    Show ShowOutputs = nullptr;  // after SendOutputs was acknowledged

    Request RequestCounters = nullptr;
    Show ShowCounters = nullptr;

    Request RequestLls = nullptr;
    Show ShowLls = nullptr;
    Request SendLlsAddresses = nullptr;

    bool (*RequestOneWire)(PollRun&, int family) = nullptr;  // family 1: iButton keys, 40: temperatures
    Show ShowIButtons = nullptr;
    Show ShowOwTemps = nullptr;
    Request ReadOwConfig = nullptr;

    Request RequestCan = nullptr;
    Show ShowCan = nullptr;
    Request StartCanSearch = nullptr;
    Request StopCanSearch = nullptr;
    Request ClearCanSearch = nullptr;

    Request RequestGps = nullptr;
    Show ShowGps = nullptr;
};
