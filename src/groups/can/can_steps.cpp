/*
 * Implements the two CAN poll steps around the thread's CanIds list. RequestCan adds fresh records
 * to it, and ShowCan turns the fresh records into a view and then clears their marks.
 */
#include "groups/can/can_steps.h"

#include <vector>

#include "groups/can/can_decoder.h"
#include "groups/can/can_reply.h"
#include "poll/exchange.h"

bool RequestCan(PollRun& run) {
    // The records live in CanIds; the reply text is not kept.
    run.state.ReplyText.clear();
    const std::string reply =
        Exchange(run.port, kCanCommand, kCanReplyCapacity, kCanReplyTimeoutMs, kCanReplyEnd);
    const std::vector<CanFrame> records = ParseCanReply(reply);
    for (const CanFrame& record : records)
        run.state.CanIds.Store(record.identifier, record.dataA, record.dataB);
    // This is false both for a reply without the "CAN_STATE:" prefix and for one whose first
    // record does not convert, even though the exchange itself took place.
    return !records.empty();
}

void ShowCan(PollRun& run) {
    CanIdList& ids = run.state.CanIds;
    std::vector<CanFrame> fresh;
    for (const TCANId_V3* record : ids.Fresh())
        fresh.push_back(CanFrame{record->Identifier, record->DataA, record->DataB});
    run.Show(CanView(fresh, run.display.screen()));
    // The marks are cleared only after Show, so the next ShowCan displays just the records stored
    // since then.
    ids.ClearFresh();
}
