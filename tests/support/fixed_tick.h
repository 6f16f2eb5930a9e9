#pragma once
// A tick counter that tests set by hand; installed for the life of the guard.

#include <atomic>
#include <cstdint>

#include "app/tick_clock.h"

class FixedTick {
  public:
    explicit FixedTick(std::uint32_t start) {
        value().store(start);
        tick::SetSourceForTest([] { return value().load(); });
    }
    ~FixedTick() { tick::SetSourceForTest(nullptr); }
    FixedTick(const FixedTick&) = delete;
    FixedTick& operator=(const FixedTick&) = delete;

    void Set(std::uint32_t now) { value().store(now); }
    void Advance(std::uint32_t ms) { value().fetch_add(ms); }

  private:
    static std::atomic<std::uint32_t>& value() {
        static std::atomic<std::uint32_t> now{0};
        return now;
    }
};
