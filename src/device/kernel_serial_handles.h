#pragma once
// The kernel binding's open ports by handle, process-wide as the driver library's are. Handle values are
// never reused, so a stale handle finds nothing instead of another port; a port stays alive while a call
// on it runs, also when another thread closes its handle meanwhile.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "d2xx/d2xx_api.h"
#include "device/ftdi_serial_ports.h"
#include "device/serial_port.h"

struct KernelSerialHandle {
    KernelSerialHandle(std::unique_ptr<SerialPort> p, FtdiSerialPort i)
        : port(std::move(p)), info(std::move(i)) {}

    const std::unique_ptr<SerialPort> port;
    const FtdiSerialPort info;  // as listed when it was opened
    // 0: without bound, as a new handle of the driver library waits.
    std::atomic<d2xx::Dword> readTimeoutMs{0};
    std::atomic<d2xx::Dword> writeTimeoutMs{0};
};

class KernelSerialHandles {
  public:
    static KernelSerialHandles& Instance();

    d2xx::Handle Add(std::shared_ptr<KernelSerialHandle> open);
    std::shared_ptr<KernelSerialHandle> Find(d2xx::Handle handle);
    // Takes the handle out; the caller ends the port's waits. Empty when the handle is unknown.
    std::shared_ptr<KernelSerialHandle> Remove(d2xx::Handle handle);

  private:
    KernelSerialHandles() = default;

    std::mutex mutex_;
    std::map<std::uintptr_t, std::shared_ptr<KernelSerialHandle>> open_;
    std::uintptr_t next_ = 0x4B530001;
};
