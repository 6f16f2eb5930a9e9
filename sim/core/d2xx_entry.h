#pragma once
// The driver's entry points over the process-wide bus (the seventeen the program needs and the optional
// FT_GetLatencyTimer), with the driver's C signatures. The in-process table and the drop-in library both use
// these.

#include "d2xx/d2xx_api.h"

namespace sim::entry {

d2xx::Status ListDevices(void* arg1, void* arg2, d2xx::Dword flags);
d2xx::Status Open(int deviceNumber, d2xx::Handle* handle);
d2xx::Status Close(d2xx::Handle handle);
d2xx::Status ResetDevice(d2xx::Handle handle);
d2xx::Status Purge(d2xx::Handle handle, d2xx::Dword mask);
d2xx::Status Read(d2xx::Handle handle, void* buffer, d2xx::Dword bytesToRead, d2xx::Dword* bytesReturned);
d2xx::Status Write(d2xx::Handle handle, void* buffer, d2xx::Dword bytesToWrite, d2xx::Dword* bytesWritten);
d2xx::Status SetDivisor(d2xx::Handle handle, std::uint16_t divisor);
d2xx::Status SetTimeouts(d2xx::Handle handle, d2xx::Dword readTimeout, d2xx::Dword writeTimeout);
d2xx::Status SetBaudRate(d2xx::Handle handle, d2xx::Dword baudRate);
d2xx::Status GetDeviceInfo(d2xx::Handle handle, d2xx::Dword* type, d2xx::Dword* id, char* serialNumber,
                           char* description, void* dummy);
d2xx::Status GetStatus(d2xx::Handle handle, d2xx::Dword* rxBytes, d2xx::Dword* txBytes,
                       d2xx::Dword* eventDword);
d2xx::Status GetQueueStatus(d2xx::Handle handle, d2xx::Dword* rxBytes);
d2xx::Status SetRts(d2xx::Handle handle);
d2xx::Status SetDataCharacteristics(d2xx::Handle handle, std::uint8_t wordLength, std::uint8_t stopBits,
                                    std::uint8_t parity);
d2xx::Status SetFlowControl(d2xx::Handle handle, std::uint16_t flowControl, std::uint8_t xon,
                            std::uint8_t xoff);
d2xx::Status SetLatencyTimer(d2xx::Handle handle, std::uint8_t latency);
d2xx::Status GetLatencyTimer(d2xx::Handle handle, std::uint8_t* latency);

}  // namespace sim::entry
