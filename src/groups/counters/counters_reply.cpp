/*
 * Parses the reply's sixteen integers and keeps the number that ScanFields converted, so that
 * complete() can reject short replies.
 */
#include "groups/counters/counters_reply.h"

#include "base/scan_fields.h"

CountersReply ParseCountersReply(std::string_view text) {
    CountersReply reply;
    reply.converted =
        ScanFields(text, "COUNTERS_STATE:%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d;", reply.fields);
    return reply;
}
