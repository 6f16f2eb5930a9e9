#pragma once
// The program's millisecond tick counter and its waits. Every interval is measured on it. The program owns
// one system clock and hands it to whatever measures time; tests and the replay tool hand down their own.

#include <cstdint>

class WakeSignal;

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic counter, modulo 2^32: the counter wraps.
    virtual std::uint32_t Now() const = 0;
    // Blocks the calling thread for ms milliseconds.
    virtual void Sleep(std::uint32_t ms) = 0;
    // Blocks for ms milliseconds or until wake is raised, whichever comes first, and takes wake down; true
    // when it was raised. A clock that does not really wait sleeps unless wake is already up.
    virtual bool WaitFor(std::uint32_t ms, WakeSignal& wake);
};

// Milliseconds from stamp t to now on the wrapping counter: now - t, or (2^32 - 1 - t) + now once it wrapped.
std::uint32_t Elapsed(std::uint32_t t, std::uint32_t now);

// The monotonic clock of the system.
class SystemClock : public Clock {
  public:
    std::uint32_t Now() const override;
    void Sleep(std::uint32_t ms) override;
    bool WaitFor(std::uint32_t ms, WakeSignal& wake) override;
    // One for whoever is not handed another; it keeps no state, so sharing it is safe.
    static SystemClock& Shared();
};
