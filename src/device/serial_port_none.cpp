// Platforms without POSIX terminals: no port opens.
#include "device/serial_port.h"

#if !defined(__unix__) && !defined(__APPLE__)

#include <cerrno>

void SetSerialOpenFunction(SerialOpenFunction) {}

// Every open reports a missing device with ENOENT and leaves port unset, so no SerialPort is ever
// made here and the members below only complete the class.
SerialPort::Opened SerialPort::Open(const std::string&) {
    Opened result;
    result.error = OpenError::Missing;
    result.systemError = ENOENT;
    return result;
}

SerialPort::~SerialPort() = default;
void SerialPort::Cancel() {}
// Reads and writes move nothing and report Gone, the same as a port that has gone away.
SerialPort::Io SerialPort::Read(void*, std::size_t, Timeout, std::size_t& count) {
    count = 0;
    return Io::Gone;
}
SerialPort::Io SerialPort::Write(const void*, std::size_t, Timeout, std::size_t& count) {
    count = 0;
    return Io::Gone;
}
// Waiting answers nullopt, as for a gone port, and each line setting answers Unsupported.
std::optional<std::uint32_t> SerialPort::BytesWaiting() const {
    return std::nullopt;
}
std::uint32_t SerialPort::BytesUnsent() const {
    return 0;
}
bool SerialPort::Flush(bool, bool) {
    return false;
}
SerialPort::Setting SerialPort::SetBaudRate(std::uint32_t) {
    return Setting::Unsupported;
}
SerialPort::Setting SerialPort::SetDataFormat(int, int, Parity) {
    return Setting::Unsupported;
}
SerialPort::Setting SerialPort::SetFlowControl(Flow, unsigned char, unsigned char) {
    return Setting::Unsupported;
}
SerialPort::Setting SerialPort::SetRts(bool) {
    return Setting::Unsupported;
}

#endif
