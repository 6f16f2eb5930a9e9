// A recorded session with the seeded tracker: the replies at fixed scenario times must stay as recorded,
// so that a change of the scenario or of a reply format shows up here and is made on purpose. To record
// anew after such a change: ORV_SIM_RECORD=1 test_sim --gtest_filter=GoldenSession.*, and say why in the
// commit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/control_protocol.h"
#include "core/tracker_model.h"

namespace {

const std::string kFixture = std::string(ORV_FIXTURES_DIR) + "/sim/session_seed1.txt";

std::string RecordSession() {
    sim::TrackerConfig config;
    config.seed = 1;
    sim::TrackerModel model(config);
    std::ostringstream out;
    auto ask = [&](std::int64_t ms, const std::string& command) {
        model.SetScenarioTimeMs(ms);
        for (const sim::ModelExchange& e : model.Receive(command, ms)) {
            out << ms << ' ' << sim::Escaped(e.command) << " -> "
                << (e.reply ? sim::Escaped(*e.reply) : "(none)") << '\n';
        }
    };
    ask(0, "FL_READ_VERSION$");
    ask(0, "GET_HVERSION");
    ask(0, "START_TEST");
    ask(0, "LLS_SET_ADDR:1,2,3,4,5,6,7,8;");
    ask(0, "START_CAN_SEARCH");
    for (std::int64_t t : {20500, 150000, 320000, 700000}) {
        for (const char* c : {"INPUTS_TEST", "COUNTERS_TEST", "LLS_TEST", "1WIRE_SEARCH_1", "1WIRE_SEARCH_40",
                              "GPS_CONTROL", "CAN_CLEAR_SEARCH"}) {
            ask(t, c);
        }
        ask(t + 1000, "CAN_TEST");
    }
    ask(700000, "STOP_CAN_SEARCH");
    ask(700000, "STOP_CONTROL");
    return out.str();
}

TEST(GoldenSession, SeededTrackerRepliesAsRecorded) {
    const std::string session = RecordSession();
    if (std::getenv("ORV_SIM_RECORD")) {
        std::ofstream(kFixture, std::ios::binary) << session;
        GTEST_SKIP() << "recorded " << kFixture;
    }
    std::ifstream in(kFixture, std::ios::binary);
    ASSERT_TRUE(in) << kFixture;
    std::stringstream recorded;
    recorded << in.rdbuf();
    // Line by line, so that a difference names its command.
    std::istringstream want(recorded.str()), got(session);
    std::string a, b;
    int line = 0;
    while (std::getline(want, a)) {
        ++line;
        ASSERT_TRUE(std::getline(got, b)) << "session ends before line " << line;
        EXPECT_EQ(b, a) << "line " << line;
    }
    EXPECT_FALSE(std::getline(got, b)) << "session has more lines than recorded";
}

}  // namespace
