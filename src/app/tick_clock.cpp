/*
 * Keeps the process-wide 32-bit millisecond tick. Now() reads the test source if one is stored, or
 * else the steady clock, and adds the stored offset. Elapsed measures across the wrap. The test
 * hooks are relaxed atomics, so they can be set from any thread without a lock.
 */
#include "app/tick_clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace tick {
namespace {

std::atomic<std::uint32_t> g_offset{0};
std::atomic<Source> g_source{nullptr};

std::uint32_t MonotonicMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace

std::uint32_t Now() {
    const Source source = g_source.load(std::memory_order_relaxed);
    const std::uint32_t base = source ? source() : MonotonicMs();
    // Unsigned addition wraps modulo 2^32, so an offset near 2^32 puts Now() just below the wrap.
    return base + g_offset.load(std::memory_order_relaxed);
}

std::uint32_t Elapsed(std::uint32_t t, std::uint32_t now) {
    // Once the counter wrapped (now < t), the part left to the top, 0xFFFFFFFF - t, is added to
    // now: t = 0xFFFFFFF0 and now = 5 give 15 + 5 = 20.
    return now >= t ? now - t : (0xFFFFFFFFu - t) + now;
}

std::uint32_t Elapsed(std::uint32_t t) {
    return Elapsed(t, Now());
}

void Sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetOffsetForTest(std::uint32_t offset) {
    g_offset.store(offset, std::memory_order_relaxed);
}

void SetSourceForTest(Source source) {
    g_source.store(source, std::memory_order_relaxed);
}

}  // namespace tick
