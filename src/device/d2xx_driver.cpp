/*
 * Forwards each call to the D2XX function table while holding one recursive mutex, so calls from
 * different threads never overlap inside the library. TryHold lets a thread take that lock without
 * blocking. Calls that thread then makes take the same mutex again. The forwarding methods
 * dereference api_ and its entries without checking them, so Usable must be true before any of
 * them is called.
 */
#include "device/d2xx_driver.h"

// api_ may still be null before the library is loaded, and a partly resolved table counts as
// unusable.
bool D2xxDriver::Usable() const {
    return api_ != nullptr && api_->complete();
}

d2xx::Status D2xxDriver::ListDevices(void* arg1, void* arg2, d2xx::Dword flags) const {
    std::lock_guard guard(mutex_);
    return api_->FT_ListDevices(arg1, arg2, flags);
}

d2xx::Status D2xxDriver::Open(int index, d2xx::Handle* handle) const {
    std::lock_guard guard(mutex_);
    return api_->FT_Open(index, handle);
}

d2xx::Status D2xxDriver::Close(d2xx::Handle handle) const {
    std::lock_guard guard(mutex_);
    return api_->FT_Close(handle);
}

d2xx::Status D2xxDriver::ResetDevice(d2xx::Handle handle) const {
    std::lock_guard guard(mutex_);
    return api_->FT_ResetDevice(handle);
}

d2xx::Status D2xxDriver::SetTimeouts(d2xx::Handle handle, d2xx::Dword readMs, d2xx::Dword writeMs) const {
    std::lock_guard guard(mutex_);
    return api_->FT_SetTimeouts(handle, readMs, writeMs);
}

d2xx::Status D2xxDriver::GetDeviceInfo(d2xx::Handle handle, d2xx::Dword* type, d2xx::Dword* id, char* serial,
                                       char* description) const {
    std::lock_guard guard(mutex_);
    return api_->FT_GetDeviceInfo(handle, type, id, serial, description, nullptr);
}

d2xx::Status D2xxDriver::GetStatus(d2xx::Handle handle, d2xx::Dword* rxBytes, d2xx::Dword* txBytes,
                                   d2xx::Dword* events) const {
    std::lock_guard guard(mutex_);
    return api_->FT_GetStatus(handle, rxBytes, txBytes, events);
}

d2xx::Status D2xxDriver::Read(d2xx::Handle handle, void* buffer, d2xx::Dword count,
                              d2xx::Dword* received) const {
    std::lock_guard guard(mutex_);
    return api_->FT_Read(handle, buffer, count, received);
}

d2xx::Status D2xxDriver::Write(d2xx::Handle handle, const void* bytes, d2xx::Dword count,
                               d2xx::Dword* written) const {
    std::lock_guard guard(mutex_);
    // The driver's prototype takes a mutable buffer; it does not write to it.
    return api_->FT_Write(handle, const_cast<void*>(bytes), count, written);
}

d2xx::Status D2xxDriver::SetLatencyTimer(d2xx::Handle handle, std::uint8_t ms) const {
    std::lock_guard guard(mutex_);
    return api_->FT_SetLatencyTimer(handle, ms);
}

std::optional<d2xx::Status> D2xxDriver::GetLatencyTimer(d2xx::Handle handle, std::uint8_t* ms) const {
    // The optional entry is checked before locking, so a table without it returns nothing without
    // touching the mutex. api_ itself is not checked here.
    if (api_->FT_GetLatencyTimer == nullptr) return std::nullopt;
    std::lock_guard guard(mutex_);
    return api_->FT_GetLatencyTimer(handle, ms);
}

// With try_to_lock, the returned lock does not own the mutex when another thread holds it. A
// thread that already holds the mutex gets it again, because the mutex is recursive.
std::unique_lock<std::recursive_mutex> D2xxDriver::TryHold() const {
    return std::unique_lock(mutex_, std::try_to_lock);
}
