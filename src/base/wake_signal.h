#pragma once
// A raised flag that ends a clock's wait early. Raising it before the wait begins is not lost: the next wait
// returns at once. A wait that returns takes the flag down again.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class WakeSignal {
  public:
    // Any thread.
    void Raise();
    // Blocks up to ms milliseconds of the system's monotonic clock, or until raised; true when raised.
    bool WaitFor(std::uint32_t ms);
    // Takes the flag down without waiting; true when it was raised.
    bool Take();

  private:
    std::mutex mutex_;
    std::condition_variable raised_;
    bool up_ = false;
};
