/*
 * Gives each driver entry point a plain function with the driver's C signature that forwards to
 * the process-wide Bus singleton, and Table fills one D2xxApi with pointers to them. The
 * line-setting calls (reset, divisor, baud rate, RTS, data characteristics, flow control) drop
 * every argument but the handle and return whatever Bus::Touch returns for it. GetStatus and
 * GetQueueStatus both take the receive count from Bus::QueueStatus.
 */
#include "core/d2xx_entry.h"

#include "core/bus.h"
#include "core/sim_api.h"

namespace sim::entry {

d2xx::Status ListDevices(void* arg1, void* arg2, d2xx::Dword flags) {
    return Bus::Instance().ListDevices(arg1, arg2, flags);
}
d2xx::Status Open(int deviceNumber, d2xx::Handle* handle) {
    return Bus::Instance().Open(deviceNumber, handle);
}
d2xx::Status Close(d2xx::Handle handle) {
    return Bus::Instance().Close(handle);
}
d2xx::Status ResetDevice(d2xx::Handle handle) {
    return Bus::Instance().Touch(handle);
}
d2xx::Status Purge(d2xx::Handle handle, d2xx::Dword mask) {
    return Bus::Instance().Purge(handle, mask);
}
d2xx::Status Read(d2xx::Handle handle, void* buffer, d2xx::Dword bytesToRead, d2xx::Dword* bytesReturned) {
    return Bus::Instance().Read(handle, buffer, bytesToRead, bytesReturned);
}
d2xx::Status Write(d2xx::Handle handle, void* buffer, d2xx::Dword bytesToWrite, d2xx::Dword* bytesWritten) {
    return Bus::Instance().Write(handle, buffer, bytesToWrite, bytesWritten);
}
d2xx::Status SetDivisor(d2xx::Handle handle, std::uint16_t) {
    return Bus::Instance().Touch(handle);
}
d2xx::Status SetTimeouts(d2xx::Handle handle, d2xx::Dword readTimeout, d2xx::Dword writeTimeout) {
    return Bus::Instance().SetTimeouts(handle, readTimeout, writeTimeout);
}
d2xx::Status SetBaudRate(d2xx::Handle handle, d2xx::Dword) {
    return Bus::Instance().Touch(handle);
}
// The trailing pointer is accepted for the signature and never used.
d2xx::Status GetDeviceInfo(d2xx::Handle handle, d2xx::Dword* type, d2xx::Dword* id, char* serialNumber,
                           char* description, void*) {
    return Bus::Instance().GetDeviceInfo(handle, type, id, serialNumber, description);
}
d2xx::Status GetStatus(d2xx::Handle handle, d2xx::Dword* rxBytes, d2xx::Dword* txBytes,
                       d2xx::Dword* eventDword) {
    const d2xx::Status status = Bus::Instance().QueueStatus(handle, rxBytes);
    // Transmit count and event word are set to zero only on success; on failure all outputs are
    // left as the bus left them.
    if (status == d2xx::kOk) {
        if (txBytes) *txBytes = 0;
        if (eventDword) *eventDword = 0;
    }
    return status;
}
d2xx::Status GetQueueStatus(d2xx::Handle handle, d2xx::Dword* rxBytes) {
    return Bus::Instance().QueueStatus(handle, rxBytes);
}
d2xx::Status SetRts(d2xx::Handle handle) {
    return Bus::Instance().Touch(handle);
}
d2xx::Status SetDataCharacteristics(d2xx::Handle handle, std::uint8_t, std::uint8_t, std::uint8_t) {
    return Bus::Instance().Touch(handle);
}
d2xx::Status SetFlowControl(d2xx::Handle handle, std::uint16_t, std::uint8_t, std::uint8_t) {
    return Bus::Instance().Touch(handle);
}
d2xx::Status SetLatencyTimer(d2xx::Handle handle, std::uint8_t latency) {
    return Bus::Instance().SetLatencyTimer(handle, latency);
}
d2xx::Status GetLatencyTimer(d2xx::Handle handle, std::uint8_t* latency) {
    return Bus::Instance().GetLatencyTimer(handle, latency);
}

}  // namespace sim::entry

namespace sim {

const D2xxApi& Table() {
    // A function-local static, so the table is built once, on the first call, even with concurrent
    // callers, and every caller gets the same reference.
    static const D2xxApi table = [] {
        D2xxApi api;
        api.FT_ListDevices = &entry::ListDevices;
        api.FT_Open = &entry::Open;
        api.FT_Close = &entry::Close;
        api.FT_ResetDevice = &entry::ResetDevice;
        api.FT_Purge = &entry::Purge;
        api.FT_Read = &entry::Read;
        api.FT_Write = &entry::Write;
        api.FT_SetDivisor = &entry::SetDivisor;
        api.FT_SetTimeouts = &entry::SetTimeouts;
        api.FT_SetBaudRate = &entry::SetBaudRate;
        api.FT_GetDeviceInfo = &entry::GetDeviceInfo;
        api.FT_GetStatus = &entry::GetStatus;
        api.FT_GetQueueStatus = &entry::GetQueueStatus;
        api.FT_SetRts = &entry::SetRts;
        api.FT_SetDataCharacteristics = &entry::SetDataCharacteristics;
        api.FT_SetFlowControl = &entry::SetFlowControl;
        api.FT_SetLatencyTimer = &entry::SetLatencyTimer;
        api.FT_GetLatencyTimer = &entry::GetLatencyTimer;
        return api;
    }();
    return table;
}

}  // namespace sim
