#pragma once
// Where the kernel binding looks: the sysfs tree (/sys) and the directory of device nodes (/dev).
// ORV_SYSFS_ROOT and ORV_DEV_ROOT stand in for them when set and not empty (tests, and the simulator's
// pseudo-terminal mode). Read at every call, so a change takes effect at the next listing or open.

#include <string>

std::string KernelSysfsRoot();
std::string KernelDeviceRoot();
