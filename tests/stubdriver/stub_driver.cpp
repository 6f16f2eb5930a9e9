// A stand-in driver library for tests: exports the D2XX names with trivial bodies and no devices.
// Built whole (every name), partial (ORV_STUB_PARTIAL: only the first three names) and without the optional
// FT_GetLatencyTimer (ORV_STUB_NO_GET_LATENCY).
#include <cstring>

#include "d2xx/d2xx_api.h"

using d2xx::Dword;
using d2xx::Handle;
using d2xx::Status;

// C linkage keeps the names unmangled, and default visibility exports them even when the build
// hides symbols by default.
#define ORV_EXPORT extern "C" __attribute__((visibility("default")))

// Only the count query succeeds, always reporting zero devices; listing by index or description
// returns kDeviceNotFound.
ORV_EXPORT Status FT_ListDevices(void* arg1, void*, Dword flags) {
    if ((flags & d2xx::kListNumberOnly) && arg1) *static_cast<Dword*>(arg1) = 0;
    return (flags & d2xx::kListNumberOnly) ? d2xx::kOk : d2xx::kDeviceNotFound;
}
// Opening always fails and clears the handle, so no caller gets a handle; every per-handle call
// below returns kInvalidHandle.
ORV_EXPORT Status FT_Open(int, Handle* handle) {
    if (handle) *handle = nullptr;
    return d2xx::kDeviceNotFound;
}
ORV_EXPORT Status FT_Close(Handle) {
    return d2xx::kInvalidHandle;
}

#ifndef ORV_STUB_PARTIAL
ORV_EXPORT Status FT_ResetDevice(Handle) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_Purge(Handle, Dword) {
    return d2xx::kInvalidHandle;
}
// Zeroes the byte count, when one is given, so callers see nothing transferred.
ORV_EXPORT Status FT_Read(Handle, void*, Dword, Dword* got) {
    if (got) *got = 0;
    return d2xx::kInvalidHandle;
}
// Zeroes the written count, when one is given, so callers see nothing transferred.
ORV_EXPORT Status FT_Write(Handle, void*, Dword, Dword* put) {
    if (put) *put = 0;
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_SetDivisor(Handle, std::uint16_t) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_SetTimeouts(Handle, Dword, Dword) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_SetBaudRate(Handle, Dword) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_GetDeviceInfo(Handle, Dword*, Dword*, char*, char*, void*) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_GetStatus(Handle, Dword*, Dword*, Dword*) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_GetQueueStatus(Handle, Dword*) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_SetRts(Handle) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_SetDataCharacteristics(Handle, std::uint8_t, std::uint8_t, std::uint8_t) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_SetFlowControl(Handle, std::uint16_t, std::uint8_t, std::uint8_t) {
    return d2xx::kInvalidHandle;
}
ORV_EXPORT Status FT_SetLatencyTimer(Handle, std::uint8_t) {
    return d2xx::kInvalidHandle;
}
#ifndef ORV_STUB_NO_GET_LATENCY
// Fills in 16 but still returns kInvalidHandle, so only code that reads the value despite the
// status ever sees it.
ORV_EXPORT Status FT_GetLatencyTimer(Handle, std::uint8_t* latency) {
    if (latency) *latency = 16;
    return d2xx::kInvalidHandle;
}
#endif
#endif
