/*
 * Reads the steady clock in milliseconds; TickMs keeps only the low 32 bits, so it wraps.
 */
#include "core/sim_clock.h"

#include <chrono>

namespace sim {

std::int64_t MonotonicMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

std::uint32_t TickMs() {
    return static_cast<std::uint32_t>(MonotonicMs());
}

}  // namespace sim
