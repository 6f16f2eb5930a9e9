/*
 * Runs the inputs exchange through a PollRun: the request stores the reply text in the run's
 * state, and the display steps turn that state into views. The outputs step sends the wished
 * states and records them as confirmed only once the tracker acknowledges.
 */
#include "groups/inputs/inputs_steps.h"

#include <cstdio>

#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_reply.h"
#include "poll/exchange.h"

namespace {

constexpr std::uint32_t kReplyCapacity = 1024;
constexpr std::uint32_t kReplyTimeoutMs = 100;

}  // namespace

bool RequestInputs(PollRun& run) {
    return RequestReply(run.port,
                        {kInputsCommand, kInputsReplyPrefix, kInputsMinReplyLength, kInputsReplyEnd},
                        run.state.ReplyText);
}

void ShowInputs(PollRun& run) {
    run.Show(InputsView(run.state.ReplyText, run.state.HardwareVersion, run.display.screen()));
}

void ShowOutputs(PollRun& run) {
    run.Show(OutputsView(run.state.OutputConfirmed));
}

bool SendOutputs(PollRun& run) {
    char command[32];
    std::snprintf(command, sizeof command, "SET_OUT:%d,%d;", run.state.OutputWish[0] ? 1 : 0,
                  run.state.OutputWish[1] ? 1 : 0);
    if (!ExchangeAcknowledged(run.port, command, kOutputsAcknowledgement, kReplyCapacity, kReplyTimeoutMs))
        return false;
    // This copy happens only after the acknowledgement, so a refused or silent send leaves the old
    // confirmed states, which still differ from the wish.
    run.state.OutputConfirmed = run.state.OutputWish;
    return true;
}
