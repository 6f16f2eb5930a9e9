/*
 * Connects the LLS formats to the poll run. The request stores the reply text in run.state, the
 * display decodes that same text, and the address step sends LLSAddress and waits for the
 * acknowledgement text.
 */
#include "groups/lls/lls_steps.h"

#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_reply.h"
#include "poll/exchange.h"

namespace {

constexpr std::uint32_t kReplyCapacity = 1024;
// How long, in milliseconds, the address step waits for the acknowledgement.
constexpr std::uint32_t kReplyTimeoutMs = 100;

}  // namespace

bool RequestLls(PollRun& run) {
    return RequestReply(run.port, {kLlsCommand, kLlsReplyPrefix, kLlsMinReplyLength, kLlsReplyEnd},
                        run.state.ReplyText);
}

void ShowLls(PollRun& run) {
    run.Show(DecodeLls(run.state.ReplyText));
}

bool SendLlsAddresses(PollRun& run) {
    return ExchangeAcknowledged(run.port, LlsAddressCommand(run.state.LLSAddress), kLlsAddressAcknowledgement,
                                kReplyCapacity, kReplyTimeoutMs);
}
