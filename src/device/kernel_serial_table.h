#pragma once
// The D2XX operations over the kernel's own FTDI serial driver (ftdi_sio): built in, nothing to install,
// and the tracker need not be taken away from the driver. Every port that ftdi_sio made is a device, in
// the order of its name, described by its USB product text and serial number; opening one opens its node
// (/dev/<name>) raw at the bridge's power-on settings and exclusively. The statuses are the driver
// library's: a port in use opens with 3 (device not opened), a port without access rights, or gone, with 2
// (device not found); a port that hangs up or goes away fails reads, writes and status with 4 (I/O error).
//
// All seventeen entries are set, and FT_GetLatencyTimer, which reads the port's latency_timer attribute. The
// latency timer cannot be set here: FT_SetLatencyTimer succeeds where the port runs in the driver's
// low-latency mode and fails (17) where it does not. The listing reads $ORV_SYSFS_ROOT (default /sys), the
// open takes $ORV_DEV_ROOT/<name> (default /dev/<name>); see kernel_serial_roots.h. The open's system call
// can be replaced for tests with SetSerialOpenFunction (serial_port.h).

#include "d2xx/d2xx_api.h"

const D2xxApi& KernelSerialTable();

// False on platforms where the kernel has no such ports for this table to find (it then lists nothing).
bool KernelSerialTableAvailable();
