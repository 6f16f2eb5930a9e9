/*
 * Parses the LLS_STATE reply into sixteen integers, and formats the command that sets the eight
 * sensor addresses.
 */
#include "groups/lls/lls_reply.h"

#include <cstdio>

#include "base/scan_fields.h"

LlsReply ParseLlsReply(std::string_view text) {
    LlsReply reply;
    // converted is the count of fields filled; complete() needs all sixteen, so a cut-off reply
    // decodes to no values.
    reply.converted =
        ScanFields(text, "LLS_STATE:%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d;", reply.fields);
    return reply;
}

std::string LlsAddressCommand(const LlsAddresses& a) {
    char command[128];  // eight 11-character numbers at most, and the frame around them
    std::snprintf(command, sizeof command, "LLS_SET_ADDR:%d,%d,%d,%d,%d,%d,%d,%d;", a[0], a[1], a[2], a[3],
                  a[4], a[5], a[6], a[7]);
    return command;
}
