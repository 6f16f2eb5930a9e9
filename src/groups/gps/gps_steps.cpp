/*
 * RequestGps sends GPS_CONTROL and keeps the reply in run.state.ReplyText; ShowGps later decodes
 * that same text using the map base built into the program.
 */
#include "groups/gps/gps_steps.h"

#include "groups/gps/gps_decoder.h"
#include "groups/gps/gps_reply.h"
#include "poll/exchange.h"

bool RequestGps(PollRun& run) {
    return RequestReply(run.port, {kGpsCommand, kGpsReplyPrefix, kGpsMinReplyLength, kGpsReplyEnd},
                        run.state.ReplyText);
}

void ShowGps(PollRun& run) {
    run.Show(DecodeGps(run.state.ReplyText, MapBase()));
}
