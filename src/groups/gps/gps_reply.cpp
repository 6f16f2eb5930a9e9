/*
 * Reads the six numbers of a GPS_STATE reply; converted counts how many ScanFields read.
 */
#include "groups/gps/gps_reply.h"

#include "base/scan_fields.h"

GpsReply ParseGpsReply(std::string_view text) {
    GpsReply reply;
    reply.converted = ScanFields(text, "GPS_STATE:%d,%d,%d,%d,%d,%d;", reply.fields);
    return reply;
}
