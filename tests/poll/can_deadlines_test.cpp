// The CAN exchanges' deadlines on the port to a silent tracker, measured on a clock that moves only when the
// port sleeps: each waits its 200 ms, one look more, and not longer.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "device/link_fixture.h"
#include "groups/can/can_search_steps.h"
#include "groups/can/can_steps.h"
#include "poll/poll_run.h"
#include "poll/poll_state.h"
#include "support/recording_screen.h"
#include "support/test_clocks.h"

namespace {

// One CAN step under test. Each step takes the run and returns false when its exchange fails,
// which is expected of all four against silence.
struct DeadlineCase {
    const char* name;
    bool (*step)(PollRun&);
};

void PrintTo(const DeadlineCase& c, std::ostream* os) {
    *os << c.name;
}

class CanDeadlines : public ::testing::TestWithParam<DeadlineCase> {};

// Silence is injected only after CheckDevice and OpenDevice have succeeded, so only the step under
// test meets the silent tracker.
TEST_P(CanDeadlines, ASilentTrackerHoldsTheStepForItsDeadlineAndNoLonger) {
    sim::ResetBus();
    const sim::DeviceId tracker = AddQuietTracker("OV000001", 3, 9);
    ManualClock clock{5000};
    DeviceLink link(&sim::Table(), clock);
    link.DescriptionPrefix = QStringLiteral("Orvantrix");
    RecordingDeviceView view;
    link.CheckDevice(view);
    ASSERT_TRUE(link.Connected);
    ASSERT_TRUE(link.OpenDevice());
    sim::InjectFault(tracker, {.kind = sim::FaultKind::Silence, .command = "", .count = -1});

    PollState state;
    RecordingScreen screen;
    // The last argument runs each routine at once on this thread, so all of the step's waiting
    // happens inside the call below.
    PollRun run{link.Port(), state, screen, clock, [](const std::function<void()>& routine) { routine(); }};
    const std::uint32_t start = clock.Now();
    EXPECT_FALSE(GetParam().step(run));
    const std::uint32_t took = Elapsed(start, clock.Now());
    EXPECT_GE(took, 200u);
    // The upper bound is 200 + 200/20 = 210 ms, which leaves room for one extra look after the
    // deadline.
    EXPECT_LE(took, 200u + 200u / 20) << "the deadline's last look, no more";
    link.CloseDevice();
    sim::ResetBus();
}

INSTANTIATE_TEST_SUITE_P(Steps, CanDeadlines,
                         ::testing::Values(DeadlineCase{"CanTest", &RequestCan},
                                           DeadlineCase{"StartCanSearch", &StartCanSearch},
                                           DeadlineCase{"StopCanSearch", &StopCanSearch},
                                           DeadlineCase{"ClearCanSearch", &ClearCanSearch}),
                         [](const ::testing::TestParamInfo<DeadlineCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
