// Poll steps of the inputs, outputs and counters groups.
#include <cstdio>

#include "groups/counters_display.h"
#include "groups/counters_reply.h"
#include "groups/group_steps.h"
#include "groups/inputs_display.h"
#include "groups/inputs_reply.h"
#include "poll/exchange.h"
#include "poll/poll_thread.h"

namespace {

constexpr std::uint32_t kReplyCapacity = 1024;
constexpr std::uint32_t kReplyTimeoutMs = 100;

// Empties ReplyText, asks, and keeps a reply of at least minLength bytes.
bool RequestInto(TPollThread& thread, const char* command, std::uint32_t minLength) {
    // ReplyText is cleared first, so a failed or short reply leaves it empty instead of leaving
    // the previous reply, inputs or counters, for the display step to show.
    thread.ReplyText.clear();
    std::string reply = Exchange(thread.Link(), command, kReplyCapacity, kReplyTimeoutMs);
    // A reply that is too short is dropped whole; the minimum lengths come from each group's reply
    // header.
    if (reply.empty() || reply.size() < minLength) return false;
    thread.ReplyText = std::move(reply);
    return true;
}

}  // namespace

bool RequestInputs(TPollThread& thread) {
    return RequestInto(thread, kInputsCommand, kInputsMinReplyLength);
}

void ShowInputs(TPollThread& thread) {
    ShowInputsReply(thread.Tab("Inputs"), thread.ReplyText, thread.HardwareVersion);
}

bool SendOutputs(TPollThread& thread) {
    char command[32];
    std::snprintf(command, sizeof command, "SET_OUT:%d,%d;", thread.OutputWish[0] ? 1 : 0,
                  thread.OutputWish[1] ? 1 : 0);
    const std::string reply = Exchange(thread.Link(), command, kReplyCapacity, kReplyTimeoutMs);
    if (!Acknowledges(reply, "SET_OK")) return false;
    // The confirmed states change only when the reply acknowledges, so a failed send keeps the old
    // ones.
    thread.OutputConfirmed = thread.OutputWish;
    return true;
}

bool RequestCounters(TPollThread& thread) {
    return RequestInto(thread, kCountersCommand, kCountersMinReplyLength);
}

void ShowCounters(TPollThread& thread) {
    // Counters share the tab sheet and ReplyText with the inputs, so each display step must run
    // after its own request and before the other group's request overwrites the text.
    ShowCountersReply(thread.Tab("Inputs"), thread.ReplyText, thread.CounterTotal);
}
