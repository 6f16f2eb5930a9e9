/*
 * Builds a D2XX function table for a bus with nothing on it, so code can run without hardware.
 * Counting devices succeeds with zero, and every other listing and every open reports that no
 * device was found. Each call that takes a handle reports an invalid handle, and read and write
 * first clear their out-count.
 */
#include "support/empty_bus.h"

namespace {

using d2xx::Dword;
using d2xx::Handle;
using d2xx::Status;

// Only the number-only mode succeeds, writing 0 through arg1 when it is given; any other flags
// fail with kDeviceNotFound.
Status ListDevices(void* arg1, void*, Dword flags) {
    if ((flags & d2xx::kListNumberOnly) && arg1) *static_cast<Dword*>(arg1) = 0;
    return (flags & d2xx::kListNumberOnly) ? d2xx::kOk : d2xx::kDeviceNotFound;
}
Status Open(int, Handle* handle) {
    // The handle is cleared so a caller that ignores the status never keeps a stale one.
    if (handle) *handle = nullptr;
    return d2xx::kDeviceNotFound;
}
Status OnHandle(Handle) {
    return d2xx::kInvalidHandle;
}

}  // namespace

const D2xxApi* EmptyBusApi() {
    // The table is filled once, on the first call, in a function-local static, so every caller
    // gets the same pointer for the program's life.
    static const D2xxApi api = [] {
        D2xxApi table;
        table.FT_ListDevices = ListDevices;
        table.FT_Open = Open;
        table.FT_Close = OnHandle;
        table.FT_ResetDevice = OnHandle;
        table.FT_Purge = [](Handle, Dword) -> Status { return d2xx::kInvalidHandle; };
        table.FT_Read = [](Handle, void*, Dword, Dword* got) -> Status {
            if (got) *got = 0;
            return d2xx::kInvalidHandle;
        };
        table.FT_Write = [](Handle, void*, Dword, Dword* put) -> Status {
            if (put) *put = 0;
            return d2xx::kInvalidHandle;
        };
        table.FT_SetDivisor = [](Handle, std::uint16_t) -> Status { return d2xx::kInvalidHandle; };
        table.FT_SetTimeouts = [](Handle, Dword, Dword) -> Status { return d2xx::kInvalidHandle; };
        table.FT_SetBaudRate = [](Handle, Dword) -> Status { return d2xx::kInvalidHandle; };
        table.FT_GetDeviceInfo = [](Handle, Dword*, Dword*, char*, char*, void*) -> Status {
            return d2xx::kInvalidHandle;
        };
        table.FT_GetStatus = [](Handle, Dword*, Dword*, Dword*) -> Status { return d2xx::kInvalidHandle; };
        table.FT_GetQueueStatus = [](Handle, Dword*) -> Status { return d2xx::kInvalidHandle; };
        table.FT_SetRts = OnHandle;
        table.FT_SetDataCharacteristics = [](Handle, std::uint8_t, std::uint8_t, std::uint8_t) -> Status {
            return d2xx::kInvalidHandle;
        };
        table.FT_SetFlowControl = [](Handle, std::uint16_t, std::uint8_t, std::uint8_t) -> Status {
            return d2xx::kInvalidHandle;
        };
        table.FT_SetLatencyTimer = [](Handle, std::uint8_t) -> Status { return d2xx::kInvalidHandle; };
        return table;
    }();
    return &api;
}
