#pragma once
// The serial ports that the kernel's FTDI driver (ftdi_sio) has made, as the system describes them. One
// implementation per platform; where there is none, the list is empty.

#include <cstdint>
#include <string>
#include <vector>

struct FtdiSerialPort {
    std::string name;         // the node's name under the device directory, e.g. "ttyUSB0"
    std::string description;  // the USB product text; empty when the device gives none
    std::string serial;       // the USB serial number; empty when the device gives none
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

// The ports in a stable order, by name (ttyUSB2 before ttyUSB10). sysfsRoot stands for /sys. A port whose
// details cannot be read is still listed, with what could be read; nothing here opens a port.
std::vector<FtdiSerialPort> ListFtdiSerialPorts(const std::string& sysfsRoot);

// Whether this platform lists them at all; where it does not, the list is always empty.
bool FtdiSerialPortsListable();

// Name order with runs of digits compared by value: "ttyUSB2" < "ttyUSB10".
bool PortNameLess(const std::string& a, const std::string& b);
