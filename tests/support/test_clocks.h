#pragma once
// Clocks for tests: one set by hand, and the system's shifted by an offset (to stand near the wrap).

#include <atomic>
#include <cstdint>

#include "base/clock.h"

// Stands still until the test sets or advances it; a sleep or a wait moves it on without waiting.
class ManualClock : public Clock {
  public:
    explicit ManualClock(std::uint32_t start = 0) : now_(start) {}
    std::uint32_t Now() const override { return now_.load(); }
    void Sleep(std::uint32_t ms) override { now_.fetch_add(ms); }
    void Set(std::uint32_t now) { now_.store(now); }
    void Advance(std::uint32_t ms) { now_.fetch_add(ms); }

  private:
    std::atomic<std::uint32_t> now_;
};

// The system's clock plus an offset that the test may change at any time; sleeps really wait.
class ShiftedClock : public Clock {
  public:
    explicit ShiftedClock(std::uint32_t offset = 0) : offset_(offset) {}
    std::uint32_t Now() const override { return system_.Now() + offset_.load(); }
    void Sleep(std::uint32_t ms) override { system_.Sleep(ms); }
    bool WaitFor(std::uint32_t ms, WakeSignal& wake) override { return system_.WaitFor(ms, wake); }
    void SetOffset(std::uint32_t offset) { offset_.store(offset); }

  private:
    SystemClock system_;
    std::atomic<std::uint32_t> offset_;
};
