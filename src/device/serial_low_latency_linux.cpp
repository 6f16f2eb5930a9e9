// Linux: the serial driver's low-latency flag (ftdi_sio then sets the chip's latency timer to 1 ms).
#include "device/serial_low_latency.h"

#ifdef __linux__

#include <linux/serial.h>
#include <sys/ioctl.h>

bool EnableSerialLowLatency(int fd) {
    serial_struct settings{};
    if (ioctl(fd, TIOCGSERIAL, &settings) != 0) return false;
    if (settings.flags & ASYNC_LOW_LATENCY) return true;
    settings.flags |= ASYNC_LOW_LATENCY;
    return ioctl(fd, TIOCSSERIAL, &settings) == 0;
}

#endif
