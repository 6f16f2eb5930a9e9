// What each request step asks of the port: its reply's buffer, deadline and end rule, per exchange; and that
// a reply longer than the step's buffer is refused where a larger one would have taken it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "groups/can/can_search_steps.h"
#include "groups/can/can_steps.h"
#include "groups/counters/counters_steps.h"
#include "groups/gps/gps_steps.h"
#include "groups/inputs/inputs_steps.h"
#include "groups/lls/lls_steps.h"
#include "groups/onewire/onewire_steps.h"
#include "poll/poll_run.h"
#include "poll/poll_state.h"
#include "support/recording_screen.h"
#include "support/scripted_port.h"
#include "support/test_clocks.h"

namespace {

// Expected request: the start of the command sent and what the step asked the port to wait for.
// The acknowledgement stays empty for replies ended by a semicolon or a quiet line, and the test
// compares it too, so those steps must pass none.
struct Wait {
    std::string command;  // its beginning
    std::uint32_t capacity;
    std::uint32_t timeoutMs;
    ReplyEnd end;
    std::string acknowledgement = {};
};

// One step under test: the call made on a fresh PollRun, and the requests it must make in the
// order sent. A step that sends one more or one fewer request fails the size check.
struct StepCase {
    const char* name;
    std::function<void(PollRun&)> step;
    std::vector<Wait> waits;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

// Reply to the temperature search naming two sensors. The step then reads each address in order
// with its colons dropped, as the TemperatureSearch case expects.
const std::string kTwoSensors = "1WARE_ADDR:28:01:02:03:04:05:06:07;28:11:12:13:14:15:16:17;";

class RequestWaits : public ::testing::TestWithParam<StepCase> {
  protected:
    ManualClock clock;
    ScriptedPort port{clock};
    PollState state;
    RecordingScreen screen;
    // The runner passed last calls each routine at once on the calling thread, so a step has made
    // all its requests by the time it returns.
    PollRun run{port, state, screen, clock, [](const std::function<void()>& routine) { routine(); }};
};

TEST_P(RequestWaits, EachExchangeAsksForItsOwnBufferDeadlineAndEnd) {
    // Only the 1-Wire steps get scripted replies. The temperature reply lets both reads go
    // through, so all three TemperatureSearch requests are recorded.
    port.Answer("1WIRE_SEARCH_40", {kTwoSensors});
    port.Answer("1WIRE_READ_TEMP_", {"1WARE_TEMP:1264;"});
    GetParam().step(run);
    const std::vector<Wait>& want = GetParam().waits;
    ASSERT_EQ(port.asked.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].command);
        // Prefix match: rfind from position 0 returns 0 only when the sent command begins with the
        // expected text. Anything after it, such as output states or addresses, is not checked
        // here.
        EXPECT_EQ(port.asked[i].command.rfind(want[i].command, 0), 0u) << port.asked[i].command;
        EXPECT_EQ(port.asked[i].capacity, want[i].capacity);
        EXPECT_EQ(port.asked[i].timeoutMs, want[i].timeoutMs);
        EXPECT_EQ(port.asked[i].end, want[i].end);
        EXPECT_EQ(port.asked[i].acknowledgement, want[i].acknowledgement);
    }
}

constexpr ReplyEnd kMark = ReplyEnd::Semicolon;
constexpr ReplyEnd kAck = ReplyEnd::Acknowledgement;
constexpr ReplyEnd kQuiet = ReplyEnd::QuietLine;

// The CAN steps ask for 200 ms, the CAN test for a 5000-byte buffer and its search commands for 30
// bytes. The 1-Wire searches end on a quiet line within 1500 ms, and each temperature read ends on
// a semicolon within 1000 ms.
INSTANTIATE_TEST_SUITE_P(
    Steps, RequestWaits,
    ::testing::Values(
        StepCase{"Inputs", [](PollRun& r) { RequestInputs(r); }, {{"INPUTS_TEST", 1024, 100, kMark}}},
        StepCase{"Outputs", [](PollRun& r) { SendOutputs(r); }, {{"SET_OUT:", 1024, 100, kAck, "SET_OK"}}},
        StepCase{"Counters", [](PollRun& r) { RequestCounters(r); }, {{"COUNTERS_TEST", 1024, 100, kMark}}},
        StepCase{"Lls", [](PollRun& r) { RequestLls(r); }, {{"LLS_TEST", 1024, 100, kMark}}},
        StepCase{"LlsAddresses",
                 [](PollRun& r) { SendLlsAddresses(r); },
                 {{"LLS_SET_ADDR:", 1024, 100, kAck, "SET_OK"}}},
        StepCase{"Gps", [](PollRun& r) { RequestGps(r); }, {{"GPS_CONTROL", 1024, 100, kMark}}},
        StepCase{"Can", [](PollRun& r) { RequestCan(r); }, {{"CAN_TEST", 5000, 200, kMark}}},
        StepCase{"StartCanSearch",
                 [](PollRun& r) { StartCanSearch(r); },
                 {{"START_CAN_SEARCH", 30, 200, kAck, "SEARCH_STARTED"}}},
        StepCase{"StopCanSearch",
                 [](PollRun& r) { StopCanSearch(r); },
                 {{"STOP_CAN_SEARCH", 30, 200, kAck, "SEARCH_STOPPED"}}},
        StepCase{"ClearCanSearch",
                 [](PollRun& r) { ClearCanSearch(r); },
                 {{"CAN_CLEAR_SEARCH", 30, 200, kAck, "SEARCH_CLEARED"}}},
        StepCase{"IButtonSearch",
                 [](PollRun& r) { RequestOneWire(r, 1); },
                 {{"1WIRE_SEARCH_1", 1000, 1500, kQuiet}}},
        StepCase{"TemperatureSearch",
                 [](PollRun& r) { RequestOneWire(r, 40); },
                 {{"1WIRE_SEARCH_40", 1000, 1500, kQuiet},
                  {"1WIRE_READ_TEMP_2801020304050607;", 1000, 1000, kMark},
                  {"1WIRE_READ_TEMP_2811121314151617;", 1000, 1000, kMark}}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// A reply that fits 1024 bytes but not the step's 1000 is refused: the search sees no reply at all.
TEST(RequestWaitsOneWire, ASearchReplyOfOneThousandAndOneToTenTwentyFourBytesIsRefused) {
    // A reply of 1000 bytes is at the step's limit and is taken; 1001 and 1024 would fit a
    // 1024-byte buffer but must be refused. Each size gets its own port and state, so no device
    // found earlier carries over.
    for (const std::size_t size : {std::size_t{1000}, std::size_t{1001}, std::size_t{1024}}) {
        SCOPED_TRACE(size);
        ManualClock clock;
        ScriptedPort port{clock};
        PollState state;
        RecordingScreen screen;
        PollRun run{port, state, screen, clock, [](const std::function<void()>& routine) { routine(); }};
        std::string reply = "1WARE_ADDR:01:85:1F:09:F0:8C:F4:46;";
        // Padding with spaces keeps the address at the front and sets the exact reply length.
        reply.resize(size, ' ');
        port.Answer("1WIRE_SEARCH_1", {reply});
        // When refused, the search returns false and lists no device; when accepted, the one key
        // is listed.
        EXPECT_EQ(RequestOneWire(run, 1), size <= 1000);
        EXPECT_EQ(state.OwDevices.size(), size <= 1000 ? 1u : 0u);
    }
}

}  // namespace
