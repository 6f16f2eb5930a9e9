// How the poll thread waits between its steps: until the earliest selected step is due and no longer, with a
// stop or a changed selection waking it at once. The groups' steps are stand-ins that note when they ran.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "poll/poll_run.h"
#include "poll/poll_thread.h"
#include "support/scripted_port.h"
#include "support/stand_in_host.h"
#include "support/test_clocks.h"

namespace {

// A hand-set clock that counts what the loop asks of it; waits and sleeps move it on at once.
class CountingClock : public Clock {
  public:
    explicit CountingClock(std::uint32_t start) : now_(start) {}
    std::uint32_t Now() const override { return now_.load(); }
    void Sleep(std::uint32_t ms) override {
        ++sleeps;
        now_.fetch_add(ms);
    }
    bool WaitFor(std::uint32_t ms, WakeSignal& wake) override {
        ++waits;
        if (wake.Take()) return true;
        now_.fetch_add(ms);
        return false;
    }

    std::atomic<int> sleeps{0};
    std::atomic<int> waits{0};

  private:
    std::atomic<std::uint32_t> now_;
};

// The system's clock, telling when the loop has begun a wait.
class WatchedClock : public SystemClock {
  public:
    bool WaitFor(std::uint32_t ms, WakeSignal& wake) override {
        ++waitsBegun;
        return SystemClock::WaitFor(ms, wake);
    }
    std::atomic<int> waitsBegun{0};
};

// What the stand-in steps saw: each step's name with the ticks it ran at. The steps are plain functions,
// so they reach the test through these.
struct StepLog {
    std::mutex mutex;
    std::map<std::string, std::vector<std::uint32_t>> ranAt;
    std::atomic<int> gpsRuns{0};
    std::atomic<int> outputRuns{0};
    std::atomic<int> canSearchStarts{0};
    int stopAfterGps = 0;      // 0: never
    int stopAfterOutputs = 0;  // 0: never
    TPollThread* thread = nullptr;
};
StepLog* g_log = nullptr;

void Note(PollRun& run, const std::string& step) {
    const std::lock_guard<std::mutex> lock(g_log->mutex);
    g_log->ranAt[step].push_back(run.clock.Now());
}

GroupSteps StandInSteps() {
    GroupSteps steps;
    steps.RequestInputs = [](PollRun& run) {
        Note(run, "inputs");
        return true;
    };
    steps.RequestCounters = [](PollRun& run) {
        Note(run, "counters");
        return true;
    };
    steps.RequestLls = [](PollRun& run) {
        Note(run, "lls");
        return true;
    };
    steps.RequestOneWire = [](PollRun& run, int family) {
        Note(run, family == 1 ? "iButtons" : "temperatures");
        return true;
    };
    steps.RequestCan = [](PollRun& run) {
        Note(run, "can");
        return true;
    };
    steps.StartCanSearch = [](PollRun&) {
        ++g_log->canSearchStarts;
        return true;
    };
    steps.SendOutputs = [](PollRun& run) {
        Note(run, "outputs");  // never acknowledged
        if (++g_log->outputRuns == g_log->stopAfterOutputs) g_log->thread->Terminate();
        return false;
    };
    steps.RequestGps = [](PollRun& run) {
        Note(run, "gps");
        if (++g_log->gpsRuns == g_log->stopAfterGps) g_log->thread->Terminate();
        return true;
    };
    return steps;
}

class PollWait : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log = &log;
        port.Answer("START_TEST", {"TEST_STARTED"});
    }
    void TearDown() override {
        thread.reset();
        g_log = nullptr;
    }

    void Start(Clock& clock, const Selections& selections, std::array<bool, 2> outputs = {}) {
        host.Set(selections);
        thread = std::make_unique<TPollThread>(port, host, steps, clock, 4, 310);
        log.thread = thread.get();
        thread->PollInputs = selections.inputs;
        thread->PollLls = selections.lls;
        thread->PollCan = selections.can;
        thread->PollOw = selections.ow;
        thread->PollGps = selections.gps;
        Selections withOutputs = selections;
        withOutputs.outputs = outputs;
        host.Set(withOutputs);
        thread->start();
    }

    std::vector<std::uint32_t> RanAt(const std::string& step) {
        const std::lock_guard<std::mutex> lock(log.mutex);
        return log.ranAt[step];
    }

    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    StepLog log;
    GroupSteps steps = StandInSteps();
    StandInHost host;
    ManualClock portClock{0};  // the port's own waits; the thread measures on the clock each test hands down
    ScriptedPort port{portClock};
    std::unique_ptr<TPollThread> thread;
};

// Every selected step keeps its cadence to the millisecond (due once more than its interval has passed),
// and the loop waits once per step that becomes due instead of looking at its clocks every millisecond.
TEST_F(PollWait, EveryStepKeepsItsCadenceWithAWaitPerDueStep) {
    CountingClock clock(100000);
    log.stopAfterGps = 6;  // about five simulated seconds
    Start(clock, Selections{.can = true, .inputs = true, .lls = true, .ow = true, .gps = true});
    ASSERT_TRUE(thread->wait(10000));

    struct Cadence {
        const char* step;
        std::uint32_t spacing;
    };
    int runs = 0;
    for (const Cadence& c : {Cadence{"inputs", 251}, Cadence{"lls", 2001}, Cadence{"iButtons", 201},
                             Cadence{"temperatures", 5001}, Cadence{"can", 501}, Cadence{"gps", 1001}}) {
        const std::vector<std::uint32_t> at = RanAt(c.step);
        ASSERT_GE(at.size(), 2u) << c.step;
        for (std::size_t i = 1; i < at.size(); ++i)
            EXPECT_EQ(at[i] - at[i - 1], c.spacing) << c.step << " " << i;
        runs += static_cast<int>(at.size());
    }
    const std::vector<std::uint32_t> gps = RanAt("gps");
    ASSERT_EQ(gps.size(), 6u);
    EXPECT_EQ(RanAt("lls").front(), 100000u + 2001u) << "two seconds after the port was opened";
    EXPECT_EQ(RanAt("counters").size(), 1u) << "not due again within ten seconds";

    EXPECT_EQ(clock.sleeps.load(), 0);
    EXPECT_GT(clock.waits.load(), 0);
    EXPECT_LE(clock.waits.load(), runs) << "each wait ends with at least one step due";
}

// Polling a group with a 1 s interval: a second of it is a wait or two, not a thousand looks at the clocks.
TEST_F(PollWait, ASecondOfPollingOneGroupTakesAHandfulOfWaits) {
    CountingClock clock(5000);
    log.stopAfterGps = 4;
    Start(clock, Selections{.gps = true});
    ASSERT_TRUE(thread->wait(10000));
    const std::vector<std::uint32_t> gps = RanAt("gps");
    ASSERT_EQ(gps.size(), 4u);
    const std::uint32_t seconds = (gps.back() - gps.front()) / 1000;
    ASSERT_EQ(seconds, 3u);
    EXPECT_LE(clock.waits.load() + clock.sleeps.load(), 2 * static_cast<int>(seconds));
}

// An output the tracker has not acknowledged is sent again at every 50 ms sync, as before.
TEST_F(PollWait, UnacknowledgedOutputsKeepTheFiftyMillisecondSync) {
    CountingClock clock(7000);
    log.stopAfterOutputs = 5;
    Start(clock, Selections{}, {true, false});
    ASSERT_TRUE(thread->wait(10000));
    const std::vector<std::uint32_t> at = RanAt("outputs");
    ASSERT_EQ(at.size(), 5u);
    EXPECT_EQ(at.front(), 7000u) << "the first pass syncs at once";
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 51u) << i;
}

// With nothing selected the thread has nothing due for a long time; a stop still ends it at once.
TEST_F(PollWait, StopWakesAThreadThatWaitsForNothing) {
    WatchedClock clock;
    Start(clock, Selections{});
    ASSERT_TRUE(WaitUntil([&] { return clock.waitsBegun.load() >= 1; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // well inside the wait
    ASSERT_FALSE(thread->isFinished());
    thread->Terminate();
    EXPECT_TRUE(thread->wait(3000)) << "the stop ended the wait";
    EXPECT_EQ(thread->EndCode, 0);
    const std::vector<std::string> commands = port.Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "STOP_CONTROL") << "closed in order after the wake";
}

// A selection ticked while the thread waits is synced at once: the CAN search starts long before anything
// else would have woken the thread.
TEST_F(PollWait, ChangedSelectionWakesTheThreadForItsSync) {
    WatchedClock clock;
    Start(clock, Selections{});
    ASSERT_TRUE(WaitUntil([&] { return clock.waitsBegun.load() >= 1; }, 5000));
    EXPECT_EQ(log.canSearchStarts.load(), 0);
    host.Set(Selections{.can = true});
    thread->SelectionsChanged();
    EXPECT_TRUE(WaitUntil([&] { return log.canSearchStarts.load() == 1; }, 3000));
    EXPECT_TRUE(WaitUntil([&] { return !RanAt("can").empty(); }, 3000)) << "and the CAN group is polled";
    thread->Terminate();
    EXPECT_TRUE(thread->wait(3000));
}

}  // namespace
