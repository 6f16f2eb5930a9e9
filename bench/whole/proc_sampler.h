#pragma once
// What /proc says of one running process: its CPU time (live and ended threads together), the voluntary
// context switches of each of its threads, and its peak resident size. Linux only, as the bench is.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>

struct ProcessTimes {
    double cpuSeconds = 0;  // user plus system time of every thread, ended ones included
    double wallSeconds = 0;
};

class ProcSampler {
  public:
    explicit ProcSampler(pid_t pid) : pid_(pid) {}

    // Reads every thread's count now. Called often during a window so that a thread which ends in it is
    // counted up to its last sample.
    void Sample();
    // Starts a window: CPU time, wall clock and every thread's count as they are now.
    void BeginWindow();
    // Voluntary switches of all threads since BeginWindow, threads born in the window counted from zero.
    std::uint64_t SwitchesInWindow() const;
    // CPU and wall time since BeginWindow.
    ProcessTimes TimesInWindow() const;
    // Peak resident set (VmHWM) in kibibytes; none once the process is gone.
    std::optional<std::uint64_t> PeakRssKib() const;
    // Threads seen in the window.
    std::size_t ThreadsSeen() const { return last_.size(); }

  private:
    std::optional<double> CpuSeconds() const;

    pid_t pid_;
    std::map<pid_t, std::uint64_t> atStart_;
    std::map<pid_t, std::uint64_t> last_;
    double cpuAtStart_ = 0;
    double wallAtStart_ = 0;
};

// Seconds of the monotonic clock, the one the program's bench marks use.
double MonotonicSeconds();
