// Poll steps of the CAN bus group. The tracker's CAN search is driven by three one-shot commands; the
// reading of CAN data itself is still to be built.
#include <string_view>

#include "groups/group_steps.h"
#include "poll/exchange.h"
#include "poll/poll_thread.h"

namespace {

// One search command: a 30-byte reply within 200 ms must begin with the 14-byte acknowledgement.
bool SearchCommand(TPollThread& thread, std::string_view command, std::string_view acknowledgement) {
    return Acknowledges(Exchange(thread.Link(), command, 30, 200), acknowledgement);
}

}  // namespace

bool StartCanSearch(TPollThread& thread) {
    return SearchCommand(thread, "START_CAN_SEARCH", "SEARCH_STARTED");
}
bool StopCanSearch(TPollThread& thread) {
    return SearchCommand(thread, "STOP_CAN_SEARCH", "SEARCH_STOPPED");
}
bool ClearCanSearch(TPollThread& thread) {
    return SearchCommand(thread, "CAN_CLEAR_SEARCH", "SEARCH_CLEARED");
}

// HOOK (CAN group): reads "CAN_TEST" into CanIds. Until then no reading is taken.
bool RequestCan(TPollThread&) {
    return false;
}

// HOOK (CAN display): shows the fresh records of CanIds.
void ShowCan(TPollThread&) {}
