// A pass of the poll cycle against stand-in steps on a hand-set clock: whether a step's interval is counted
// from the start of its previous exchange or from its end (display included), and a stop asked for during
// a step, which lets the pass finish.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "poll/poll_run.h"
#include "poll/poll_thread.h"
#include "support/scripted_port.h"
#include "support/stand_in_host.h"
#include "support/test_clocks.h"

namespace {

constexpr std::uint32_t kExchangeMs = 300;
constexpr std::uint32_t kDisplayMs = 100;

// What the stand-in steps did, in order: each entry a step ("inputs", "show inputs", "clear", ...) with the
// tick it began at. The steps are plain functions, so they reach the test through this.
struct PassLog {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::uint32_t>> ran;
    std::string slow;   // the step whose exchange and display take time
    int stopAfter = 0;  // the thread is asked to stop when the slow step begins this often (0: never)
    int slowRuns = 0;
    std::string stopIn;  // or when this step begins
    ManualClock* clock = nullptr;
    TPollThread* thread = nullptr;
};
PassLog* g_pass = nullptr;

void Ran(const std::string& step, std::uint32_t takesMs, bool slow) {
    {
        const std::lock_guard<std::mutex> lock(g_pass->mutex);
        g_pass->ran.emplace_back(step, g_pass->clock->Now());
        if (step == g_pass->slow && ++g_pass->slowRuns == g_pass->stopAfter) g_pass->thread->Terminate();
        if (step == g_pass->stopIn) g_pass->thread->Terminate();
    }
    if (slow) g_pass->clock->Advance(takesMs);
}

// A step's exchange; the CAN search's clear takes as long as the CAN request does.
bool Exchange(const std::string& step, const std::string& group) {
    Ran(step, kExchangeMs, g_pass->slow == group);
    return true;
}
void Display(const std::string& step) {
    Ran("show " + step, kDisplayMs, g_pass->slow == step);
}

GroupSteps StandInSteps() {
    GroupSteps steps;
    steps.RequestInputs = [](PollRun&) { return Exchange("inputs", "inputs"); };
    steps.ShowInputs = [](PollRun&) { Display("inputs"); };
    steps.RequestCounters = [](PollRun&) { return Exchange("counters", "counters"); };
    steps.ShowCounters = [](PollRun&) { Display("counters"); };
    steps.RequestLls = [](PollRun&) { return Exchange("lls", "lls"); };
    steps.ShowLls = [](PollRun&) { Display("lls"); };
    steps.RequestOneWire = [](PollRun&, int family) {
        const char* step = family == 1 ? "iButtons" : "temperatures";
        return Exchange(step, step);
    };
    steps.ShowIButtons = [](PollRun&) { Display("iButtons"); };
    steps.ShowOwTemps = [](PollRun&) { Display("temperatures"); };
    steps.RequestCan = [](PollRun&) { return Exchange("can", "can"); };
    steps.ShowCan = [](PollRun&) { Display("can"); };
    steps.ClearCanSearch = [](PollRun&) { return Exchange("clear", "can"); };
    steps.RequestGps = [](PollRun&) { return Exchange("gps", "gps"); };
    steps.ShowGps = [](PollRun&) { Display("gps"); };
    return steps;
}

class PollPass : public ::testing::Test {
  protected:
    void SetUp() override {
        g_pass = &log;
        log.clock = &clock;
        port.Answer("START_TEST", {"TEST_STARTED"});
    }
    void TearDown() override {
        thread.reset();
        g_pass = nullptr;
    }

    void Run(const Selections& selections) {
        host.Set(selections);
        thread = std::make_unique<TPollThread>(port, host, steps, clock, 4, 310);
        log.thread = thread.get();
        thread->PollInputs = selections.inputs;
        thread->PollLls = selections.lls;
        thread->PollCan = selections.can;
        thread->PollOw = selections.ow;
        thread->PollGps = selections.gps;
        thread->start();
        ASSERT_TRUE(thread->wait(20000));
    }

    // The ticks a step began at.
    std::vector<std::uint32_t> Starts(const std::string& step) {
        const std::lock_guard<std::mutex> lock(log.mutex);
        std::vector<std::uint32_t> starts;
        for (const auto& [name, at] : log.ran) {
            if (name == step) starts.push_back(at);
        }
        return starts;
    }
    std::vector<std::string> Steps() {
        const std::lock_guard<std::mutex> lock(log.mutex);
        std::vector<std::string> names;
        for (const auto& entry : log.ran) names.push_back(entry.first);
        return names;
    }

    PassLog log;
    GroupSteps steps = StandInSteps();
    StandInHost host;
    ManualClock clock{200000};
    ManualClock portClock{0};
    ScriptedPort port{portClock};
    std::unique_ptr<TPollThread> thread;
};

struct RestampCase {
    const char* step;
    Selections selections;
    std::uint32_t spacing;  // from one start of the step to the next
};

void PrintTo(const RestampCase& c, std::ostream* os) {
    *os << c.step;
}

class Restamp : public PollPass, public ::testing::WithParamInterface<RestampCase> {};

// The step's exchange takes 300 ms and its display 100 ms (the CAN search's clear 300 ms more); every other
// step takes no time. A step restamped before its exchange comes again one interval after its last start;
// one restamped after comes one interval after its last end.
TEST_P(Restamp, IntervalCountsFromTheStartOrTheEndOfTheStep) {
    const RestampCase& c = GetParam();
    log.slow = c.step;
    log.stopAfter = 4;
    Run(c.selections);
    const std::vector<std::uint32_t> starts = Starts(c.step);
    ASSERT_EQ(starts.size(), 4u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], c.spacing) << i;
}

constexpr std::uint32_t kStep = kExchangeMs + kDisplayMs;

INSTANTIATE_TEST_SUITE_P(Steps, Restamp,
                         ::testing::Values(RestampCase{"inputs", {.inputs = true}, 251 + kStep},
                                           RestampCase{"counters", {.inputs = true}, 10001},
                                           RestampCase{"lls", {.lls = true}, 2001},
                                           RestampCase{"iButtons", {.ow = true}, 201 + kStep},
                                           RestampCase{"temperatures", {.ow = true}, 5001 + kStep},
                                           RestampCase{"can", {.can = true}, 501 + kStep + kExchangeMs},
                                           RestampCase{"gps", {.gps = true}, 1001}));

// A stop asked for while the temperatures are searched takes effect once the pass is over: the search's
// display and the steps after it still run, and no other pass begins.
TEST_F(PollPass, StopDuringTheTemperatureSearchEndsAfterThePass) {
    log.stopIn = "temperatures";
    Run(Selections{.can = true, .inputs = true, .lls = true, .ow = true, .gps = true});
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"inputs", "show inputs", "counters", "show counters", "iButtons",
                                        "show iButtons", "temperatures", "show temperatures", "can",
                                        "show can", "clear", "gps", "show gps"}));
    EXPECT_EQ(thread->EndCode, 0);
    ASSERT_FALSE(port.Commands().empty());
    EXPECT_EQ(port.Commands().back(), "STOP_CONTROL");
}

}  // namespace
