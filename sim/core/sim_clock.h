#pragma once
// Time as the simulator sees it: a monotonic millisecond clock, and the 32-bit tick it stamps logs with.

#include <cstdint>

namespace sim {

std::int64_t MonotonicMs();
// The same counter the program uses: monotonic milliseconds modulo 2^32.
std::uint32_t TickMs();

}  // namespace sim
