#pragma once
// The program's millisecond tick counter: monotonic, truncated to 32 bits so that it wraps.
// Every interval in the program is measured with it; tests may replace its source.

#include <cstdint>

namespace tick {

using Source = std::uint32_t (*)();

// Milliseconds of the monotonic clock, modulo 2^32 (plus the test offset, if any).
std::uint32_t Now();

// Milliseconds from stamp t to now on the wrapping counter: now - t, or (2^32 - 1 - t) + now once it wrapped.
std::uint32_t Elapsed(std::uint32_t t, std::uint32_t now);
std::uint32_t Elapsed(std::uint32_t t);

// Blocks the calling thread for ms milliseconds.
void Sleep(std::uint32_t ms);

// Tests: shift the counter by offset (to stand near the wrap), or replace its source; nullptr restores it.
void SetOffsetForTest(std::uint32_t offset);
void SetSourceForTest(Source source);

}  // namespace tick
