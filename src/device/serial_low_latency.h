#pragma once
// Asks the port's driver to pass received bytes on at once, instead of holding them back for the FTDI
// chip's latency timer (up to 16 ms). False where the port has no such mode (a pseudo-terminal, another
// platform); the port is usable either way.

bool EnableSerialLowLatency(int fd);
