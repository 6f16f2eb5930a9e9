#pragma once
// Our own declarations of FTDI's D2XX calls as the Linux library exports them: C calling convention,
// 32-bit status and counts, an opaque handle. Written from FTDI's public programmer's guide.

#include <cstdint>

namespace d2xx {

using Handle = void*;
using Status = std::uint32_t;
using Dword = std::uint32_t;

// Status values that the program tells apart.
inline constexpr Status kOk = 0;
inline constexpr Status kInvalidHandle = 1;
inline constexpr Status kDeviceNotFound = 2;
inline constexpr Status kDeviceNotOpened = 3;
inline constexpr Status kIoError = 4;
inline constexpr Status kInsufficientResources = 5;
inline constexpr Status kInvalidParameter = 6;
inline constexpr Status kOtherError = 18;

// FT_ListDevices flags.
inline constexpr Dword kListNumberOnly = 0x80000000u;
inline constexpr Dword kListByIndex = 0x40000000u;
inline constexpr Dword kOpenBySerialNumber = 0x00000001u;
inline constexpr Dword kOpenByDescription = 0x00000002u;

inline constexpr unsigned kDescriptionBufferSize = 64;
inline constexpr unsigned kSerialBufferSize = 16;

extern "C" {
using ListDevicesFn = Status (*)(void* arg1, void* arg2, Dword flags);
using OpenFn = Status (*)(int deviceNumber, Handle* handle);
using CloseFn = Status (*)(Handle handle);
using ResetDeviceFn = Status (*)(Handle handle);
using PurgeFn = Status (*)(Handle handle, Dword mask);
using ReadFn = Status (*)(Handle handle, void* buffer, Dword bytesToRead, Dword* bytesReturned);
using WriteFn = Status (*)(Handle handle, void* buffer, Dword bytesToWrite, Dword* bytesWritten);
using SetDivisorFn = Status (*)(Handle handle, std::uint16_t divisor);
using SetTimeoutsFn = Status (*)(Handle handle, Dword readTimeout, Dword writeTimeout);
using SetBaudRateFn = Status (*)(Handle handle, Dword baudRate);
using GetDeviceInfoFn = Status (*)(Handle handle, Dword* type, Dword* id, char* serialNumber,
                                   char* description, void* dummy);
using GetStatusFn = Status (*)(Handle handle, Dword* rxBytes, Dword* txBytes, Dword* eventDword);
using GetQueueStatusFn = Status (*)(Handle handle, Dword* rxBytes);
using SetRtsFn = Status (*)(Handle handle);
using SetDataCharacteristicsFn = Status (*)(Handle handle, std::uint8_t wordLength, std::uint8_t stopBits,
                                            std::uint8_t parity);
using SetFlowControlFn = Status (*)(Handle handle, std::uint16_t flowControl, std::uint8_t xon,
                                    std::uint8_t xoff);
// The bridge's latency timer in milliseconds: how long a partial USB packet waits before it is sent.
using SetLatencyTimerFn = Status (*)(Handle handle, std::uint8_t latency);
using GetLatencyTimerFn = Status (*)(Handle handle, std::uint8_t* latency);
}

}  // namespace d2xx

// The table of D2XX entry points. Filled by LoadD2xx from the driver library, or by the simulator's
// in-process table in tests. The device link is its only caller.
struct D2xxApi {
    d2xx::ListDevicesFn FT_ListDevices = nullptr;
    d2xx::OpenFn FT_Open = nullptr;
    d2xx::CloseFn FT_Close = nullptr;
    d2xx::ResetDeviceFn FT_ResetDevice = nullptr;
    d2xx::PurgeFn FT_Purge = nullptr;
    d2xx::ReadFn FT_Read = nullptr;
    d2xx::WriteFn FT_Write = nullptr;
    d2xx::SetDivisorFn FT_SetDivisor = nullptr;
    d2xx::SetTimeoutsFn FT_SetTimeouts = nullptr;
    d2xx::SetBaudRateFn FT_SetBaudRate = nullptr;
    d2xx::GetDeviceInfoFn FT_GetDeviceInfo = nullptr;
    d2xx::GetStatusFn FT_GetStatus = nullptr;
    d2xx::GetQueueStatusFn FT_GetQueueStatus = nullptr;
    d2xx::SetRtsFn FT_SetRts = nullptr;
    d2xx::SetDataCharacteristicsFn FT_SetDataCharacteristics = nullptr;
    d2xx::SetFlowControlFn FT_SetFlowControl = nullptr;
    d2xx::SetLatencyTimerFn FT_SetLatencyTimer = nullptr;
    // Optional: a library without it still loads, and complete() does not ask for it.
    d2xx::GetLatencyTimerFn FT_GetLatencyTimer = nullptr;

    // True when every required entry point is set.
    bool complete() const {
        return FT_ListDevices && FT_Open && FT_Close && FT_ResetDevice && FT_Purge && FT_Read && FT_Write &&
               FT_SetDivisor && FT_SetTimeouts && FT_SetBaudRate && FT_GetDeviceInfo && FT_GetStatus &&
               FT_GetQueueStatus && FT_SetRts && FT_SetDataCharacteristics && FT_SetFlowControl &&
               FT_SetLatencyTimer;
    }
};
