/*
 * Keeps the process-wide map from handed-out handle values to open kernel serial ports, guarded by
 * one mutex. Add gives each port the next value of a counter that only grows. Find shares
 * ownership with the caller, so a port outlives a concurrent Remove. Remove takes the entry out
 * and returns it so that the caller can end its waits.
 */
#include "device/kernel_serial_handles.h"

KernelSerialHandles& KernelSerialHandles::Instance() {
    // Never destroyed: driver calls may still arrive from other threads while the process exits.
    static KernelSerialHandles* handles = new KernelSerialHandles();
    return *handles;
}

d2xx::Handle KernelSerialHandles::Add(std::shared_ptr<KernelSerialHandle> open) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The counter only increases, so a closed handle's value is not handed out again.
    const std::uintptr_t value = next_++;
    open_[value] = std::move(open);
    return reinterpret_cast<d2xx::Handle>(value);
}

std::shared_ptr<KernelSerialHandle> KernelSerialHandles::Find(d2xx::Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = open_.find(reinterpret_cast<std::uintptr_t>(handle));
    // The copy of the shared pointer keeps the port alive for the caller even if Remove runs on
    // another thread meanwhile.
    return it == open_.end() ? nullptr : it->second;
}

std::shared_ptr<KernelSerialHandle> KernelSerialHandles::Remove(d2xx::Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = open_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == open_.end()) return nullptr;
    // The entry is moved out before it is erased, so the caller gets the last owning reference.
    std::shared_ptr<KernelSerialHandle> open = std::move(it->second);
    open_.erase(it);
    return open;
}
