#pragma once
// One D2XX table behind one lock. FTDI does not promise that two threads may be inside its library at once,
// and the window's thread lists devices while the poll thread reads and writes: every call into the table
// goes through here and holds the lock for the call. Waits between calls (the sleeps of a reply's wait)
// happen outside it. One object per table: a second driver binding gets its own table and its own lock.

#include <mutex>
#include <optional>

#include "d2xx/d2xx_api.h"

class D2xxDriver {
  public:
    // api must outlive the driver; it may be filled in later (the library is loaded when the window shows).
    explicit D2xxDriver(const D2xxApi* api) : api_(api) {}

    // True when the table is there and complete.
    bool Usable() const;

    d2xx::Status ListDevices(void* arg1, void* arg2, d2xx::Dword flags) const;
    d2xx::Status Open(int index, d2xx::Handle* handle) const;
    d2xx::Status Close(d2xx::Handle handle) const;
    d2xx::Status ResetDevice(d2xx::Handle handle) const;
    d2xx::Status SetTimeouts(d2xx::Handle handle, d2xx::Dword readMs, d2xx::Dword writeMs) const;
    d2xx::Status GetDeviceInfo(d2xx::Handle handle, d2xx::Dword* type, d2xx::Dword* id, char* serial,
                               char* description) const;
    d2xx::Status GetStatus(d2xx::Handle handle, d2xx::Dword* rxBytes, d2xx::Dword* txBytes,
                           d2xx::Dword* events) const;
    d2xx::Status Read(d2xx::Handle handle, void* buffer, d2xx::Dword count, d2xx::Dword* received) const;
    d2xx::Status Write(d2xx::Handle handle, const void* bytes, d2xx::Dword count, d2xx::Dword* written) const;
    d2xx::Status SetLatencyTimer(d2xx::Handle handle, std::uint8_t ms) const;
    // Nothing when the table lacks the optional call.
    std::optional<d2xx::Status> GetLatencyTimer(d2xx::Handle handle, std::uint8_t* ms) const;

    // For the window's thread, which must not wait for the tracker: holds the lock for the calls this
    // thread makes while the returned lock lives, or holds nothing (owns_lock() false) when another
    // thread is inside the driver now.
    std::unique_lock<std::recursive_mutex> TryHold() const;

  private:
    const D2xxApi* api_;
    // Recursive, so that the calls made under a TryHold take it again on the same thread.
    mutable std::recursive_mutex mutex_;
};
