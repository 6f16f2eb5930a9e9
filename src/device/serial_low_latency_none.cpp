// Platforms without a low-latency mode of ours: ports run as the driver sets them.
#include "device/serial_low_latency.h"

#ifndef __linux__

bool EnableSerialLowLatency(int) {
    return false;
}

#endif
