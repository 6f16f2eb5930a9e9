// Platforms without a listing of the kernel's FTDI serial ports: none are listed.
#include "device/ftdi_serial_ports.h"

#ifndef __linux__

std::vector<FtdiSerialPort> ListFtdiSerialPorts(const std::string&) {
    return {};
}

bool FtdiSerialPortsListable() {
    return false;
}

#endif
