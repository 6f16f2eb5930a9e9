#include "groups/can/can_search_steps.h"

#include <string_view>

#include "groups/can/can_reply.h"
#include "poll/exchange.h"

namespace {

// One search command: a 30-byte reply within 200 ms must begin with the 14-byte acknowledgement.
bool SearchCommand(PollRun& run, std::string_view command, std::string_view acknowledgement) {
    return ExchangeAcknowledged(run.port, command, acknowledgement, kCanSearchReplyCapacity,
                                kCanSearchTimeoutMs);
}

}  // namespace

bool StartCanSearch(PollRun& run) {
    return SearchCommand(run, "START_CAN_SEARCH", "SEARCH_STARTED");
}
bool StopCanSearch(PollRun& run) {
    return SearchCommand(run, "STOP_CAN_SEARCH", "SEARCH_STOPPED");
}
bool ClearCanSearch(PollRun& run) {
    return SearchCommand(run, "CAN_CLEAR_SEARCH", "SEARCH_CLEARED");
}
