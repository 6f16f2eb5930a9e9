/*
 * Implements the wrapping difference and the system clock. The base WaitFor checks the signal once
 * and then sleeps the full time, while SystemClock waits on the signal itself, so raising it ends
 * the wait early.
 */
#include "base/clock.h"

#include <chrono>
#include <thread>

#include "base/wake_signal.h"

std::uint32_t Elapsed(std::uint32_t t, std::uint32_t now) {
    return now >= t ? now - t : (0xFFFFFFFFu - t) + now;
}

std::uint32_t SystemClock::Now() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SystemClock::Sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Clock::WaitFor(std::uint32_t ms, WakeSignal& wake) {
    if (wake.Take()) return true;
    Sleep(ms);
    return false;
}

bool SystemClock::WaitFor(std::uint32_t ms, WakeSignal& wake) {
    return wake.WaitFor(ms);
}

SystemClock& SystemClock::Shared() {
    // A function-local static, made on the first call and the same object for every caller after.
    static SystemClock clock;
    return clock;
}
