/*
 * Raise sets a mutex-guarded flag and wakes every waiter; WaitFor and Take each read and clear it
 * under the lock, so one raise is reported to one caller.
 */
#include "base/wake_signal.h"

#include <chrono>

void WakeSignal::Raise() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        up_ = true;
    }
    raised_.notify_all();
}

bool WakeSignal::WaitFor(std::uint32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    raised_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return up_; });
    const bool was = up_;
    up_ = false;
    return was;
}

bool WakeSignal::Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool was = up_;
    up_ = false;
    return was;
}
