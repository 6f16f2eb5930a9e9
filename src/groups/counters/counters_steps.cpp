/*
 * Connects the counters group to a poll run. RequestCounters stores the reply text in the run's
 * state. ShowCounters decodes that text against the stored totals, writes the new totals back
 * before the next reply adds to them, and then shows the view.
 */
#include "groups/counters/counters_steps.h"

#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_reply.h"
#include "poll/exchange.h"

bool RequestCounters(PollRun& run) {
    return RequestReply(run.port,
                        {kCountersCommand, kCountersReplyPrefix, kCountersMinReplyLength, kCountersReplyEnd},
                        run.state.ReplyText);
}

void ShowCounters(PollRun& run) {
    CountersDecoded decoded = DecodeCounters(run.state.ReplyText, run.state.CounterTotal);
    run.state.CounterTotal = decoded.totals;
    run.Show(decoded.view);
}
