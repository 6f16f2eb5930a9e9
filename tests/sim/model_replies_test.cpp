// The tracker model's reply to every command, letter for letter, by firmware and hardware version.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/frame.h"
#include "core/one_wire.h"
#include "core/tracker_model.h"

namespace {

using sim::TrackerModel;

// A tracker with known, fixed values.
sim::TrackerState KnownState() {
    // KnownState's values are chosen so every field shows up at a distinct place in the expected
    // strings. For example, analog1, analog2, supply and backup follow the eight inputs as
    // 500,516,800,185.
    sim::TrackerState s;
    s.inputs = {1, 0, 0, 1, 0, 0, 0, 1};
    s.analog1 = 500;
    s.analog2 = 516;
    s.supply = 800;
    s.backup = 185;
    // COUNTERS_STATE interleaves each counter's total and frequency: counter 1 gives 3,55, counter
    // 2 gives 40,2500, and counter 8 gives 7,0.
    s.counterTotals = {3, 40, 0, 0, 0, 0, 0, 7};
    s.counterFrequencies = {55, 2500, 0, 0, 0, 0, 0, 0};
    // Each entry is an LLS address followed by two values. LLS_STATE reports the pair for each of
    // the eight addresses last set, or -1,-1 where none matches, so addresses 1 and 5 land in
    // pairs 1 and 5.
    s.lls = {{1, 3000, 12}, {5, 1200, -3}};
    s.sensors = {{sim::OneWireAddress{0x28, 0xFF, 0x4C, 0x60, 0x91, 0x16, 0x04, 0x3E}, 1264}};
    s.iButtons = {sim::OneWireAddress{0x01, 0x6A, 0x3B, 0x5C, 0x10, 0x00, 0x00, 0x9D}};
    // The GPS fields appear in this order in GPS_STATE, with true printed as 1.
    s.gps = {55150206, 37608333, true, 1340000000, 9, 1000};
    // Each CAN value is printed as eight upper-case hex digits, the triples one after another.
    s.can = {{0x18FEF100, 0x00201F00, 0xFFFFFFFF}, {0x0CF00400, 0x4E200000, 0xFFFFFF7D}};
    return s;
}

std::optional<std::string> Ask(TrackerModel& model, const std::string& command) {
    const auto exchanges = model.Receive(command, 0);
    // Any count other than one exchange becomes a visible marker string, so a no-reply expectation
    // fails and shows how many exchanges there were.
    if (exchanges.size() != 1) return std::string("<" + std::to_string(exchanges.size()) + " exchanges>");
    EXPECT_EQ(exchanges[0].command, command);
    return exchanges[0].reply;
}

struct Version {
    int major, minor;
    std::uint8_t hardware;
};

// GoogleTest calls PrintTo to name the parameter in failure messages; the minor is padded to two
// digits, as in "3.06".
void PrintTo(const Version& v, std::ostream* os) {
    *os << "firmware " << v.major << "." << (v.minor < 10 ? "0" : "") << v.minor << ", hardware "
        << int{v.hardware};
}

struct Case {
    const char* command;
    // Expected reply for 3.06 and for 3.09; nullptr: no answer.
    const char* at306;
    const char* at309;
};

class ModelReplies : public ::testing::TestWithParam<Version> {};

TEST_P(ModelReplies, EveryCommandGetsItsExactReply) {
    const Version v = GetParam();
    sim::TrackerConfig config;
    config.firmwareMajor = v.major;
    config.firmwareMinor = v.minor;
    config.hardwareVersion = v.hardware;
    // With the live scenario off, the replies below come from KnownState alone.
    config.liveScenario = false;
    TrackerModel model(config);
    model.SetState(KnownState());

    // The expected hardware reply is one raw byte whose value is the hardware number itself.
    const std::string hardware(1, static_cast<char>(v.hardware));
    // The cases run in order against one model, so earlier commands shape later replies. The
    // second COUNTERS_TEST shows the totals zeroed by the first read while the frequencies stay.
    // LLS_TEST gives all -1 until LLS_SET_ADDR, and CAN_TEST lists frames only between
    // START_CAN_SEARCH and CAN_CLEAR_SEARCH.
    const std::vector<Case> cases = {
        {"FL_READ_VERSION$", "KTVR-3.06", "KTVR-3.09"},
        {"GET_HVERSION", nullptr, hardware.c_str()},
        {"START_TEST", nullptr, "TEST_STARTED"},
        {"START_CONTROL", "CONTROL_STARTED", nullptr},
        {"INPUTS_TEST", "INPUTS_STATE:1,0,0,1,0,0,0,1,500,516,800,185;",
         "INPUTS_STATE:1,0,0,1,0,0,0,1,500,516,800,185;"},
        {"SET_OUT:1,0;", "SET_OK", "SET_OK"},
        {"COUNTERS_TEST", "COUNTERS_STATE:3,55,40,2500,0,0,0,0,0,0,0,0,0,0,7,0;",
         "COUNTERS_STATE:3,55,40,2500,0,0,0,0,0,0,0,0,0,0,7,0;"},
        {"COUNTERS_TEST", "COUNTERS_STATE:0,55,0,2500,0,0,0,0,0,0,0,0,0,0,0,0;",
         "COUNTERS_STATE:0,55,0,2500,0,0,0,0,0,0,0,0,0,0,0,0;"},
        {"LLS_TEST", "LLS_STATE:-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1;",
         "LLS_STATE:-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1;"},
        {"LLS_SET_ADDR:1,2,3,4,5,6,7,8;", "SET_OK", "SET_OK"},
        {"LLS_TEST", "LLS_STATE:3000,12,-1,-1,-1,-1,-1,-1,1200,-3,-1,-1,-1,-1,-1,-1;",
         "LLS_STATE:3000,12,-1,-1,-1,-1,-1,-1,1200,-3,-1,-1,-1,-1,-1,-1;"},
        {"1WIRE_SEARCH_1", "1WARE_ADDR:01:6A:3B:5C:10:00:00:9D;", "1WARE_ADDR:01:6A:3B:5C:10:00:00:9D;"},
        {"1WIRE_SEARCH_40", "1WARE_ADDR:28:FF:4C:60:91:16:04:3E;", "1WARE_ADDR:28:FF:4C:60:91:16:04:3E;"},
        {"1WIRE_READ_TEMP_28FF4C609116043E;", "1WARE_TEMP:1264;", "1WARE_TEMP:1264;"},
        {"1WIRE_READ_TEMP_28FF4C609116043F;", "1WARE_TEMP:0;", "1WARE_TEMP:0;"},
        {"GPS_CONTROL", nullptr, "GPS_STATE:55150206,37608333,1,1340000000,9,1000;"},
        {"CAN_TEST", "CAN_STATE:;", "CAN_STATE:;"},
        {"START_CAN_SEARCH", "SEARCH_STARTED", "SEARCH_STARTED"},
        {"CAN_TEST", "CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF00400,4E200000,FFFFFF7D;",
         "CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF00400,4E200000,FFFFFF7D;"},
        {"CAN_CLEAR_SEARCH", "SEARCH_CLEARED", "SEARCH_CLEARED"},
        {"STOP_CAN_SEARCH", "SEARCH_STOPPED", "SEARCH_STOPPED"},
        {"CAN_TEST", "CAN_STATE:;", "CAN_STATE:;"},
        {"MMA_CALIBRATE", "STARTED", "STARTED"},
        {"STOP_CONTROL", "CONTROL_STOPPED", "CONTROL_STOPPED"},
        // Unknown or malformed commands get no answer.
        {"HELLO", nullptr, nullptr},
        {"INPUTS_TEST\r\n", nullptr, nullptr},
        {"SET_OUT:1;", nullptr, nullptr},
        {"SET_OUT:1,0", nullptr, nullptr},
        {"LLS_SET_ADDR:1,2,3;", nullptr, nullptr},
        {"1WIRE_SEARCH_", nullptr, nullptr},
        {"1WIRE_READ_TEMP_28FF4C60;", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Every minor other than 6 uses the 3.09 column; the instantiations below use only 6 and
        // 9.
        const char* expected = v.minor == 6 ? c.at306 : c.at309;
        const auto reply = Ask(model, c.command);
        if (expected == nullptr) {
            // GoogleTest evaluates the streamed message only on failure, so *reply is read only
            // when a reply exists.
            EXPECT_FALSE(reply.has_value()) << *reply;
        } else {
            // ASSERT ends the loop here, since later cases depend on the state left by this one.
            ASSERT_TRUE(reply.has_value());
            EXPECT_EQ(*reply, std::string(expected));
        }
    }
}

// Every pairing of firmware 3.06 and 3.09 with hardware 3 and 4.
INSTANTIATE_TEST_SUITE_P(FirmwareAndHardware, ModelReplies,
                         ::testing::Values(Version{3, 6, 3}, Version{3, 6, 4}, Version{3, 9, 3},
                                           Version{3, 9, 4}));

TEST(ModelReplies, HardwareVersionIsOneRawByte) {
    sim::TrackerConfig config;
    config.hardwareVersion = 4;
    TrackerModel model(config);
    const auto reply = Ask(model, "GET_HVERSION");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>((*reply)[0]), 4u);
}

TEST(ModelReplies, SetOutChangesTheOutputs) {
    TrackerModel model(sim::TrackerConfig{});
    EXPECT_EQ(model.Outputs(), (std::array<bool, 2>{false, false}));
    Ask(model, "SET_OUT:1,0;");
    EXPECT_EQ(model.Outputs(), (std::array<bool, 2>{true, false}));
    Ask(model, "SET_OUT:0,1;");
    EXPECT_EQ(model.Outputs(), (std::array<bool, 2>{false, true}));
    // Only the two-value form with its closing semicolon changes the outputs; the malformed
    // command leaves the earlier state (false, true).
    Ask(model, "SET_OUT:1;");  // malformed: no change
    EXPECT_EQ(model.Outputs(), (std::array<bool, 2>{false, true}));
}

TEST(ModelReplies, LlsReportsOnlyAtTheAddressesLastSet) {
    sim::TrackerConfig config;
    config.liveScenario = false;
    TrackerModel model(config);
    sim::TrackerState s;
    s.lls = {{12, 2222, 7}};
    model.SetState(s);
    EXPECT_EQ(*Ask(model, "LLS_SET_ADDR:1,2,3,12,5,6,7,8;"), "SET_OK");
    // Address 12 is the fourth address set, so its pair fills positions 7 and 8.
    EXPECT_EQ(*Ask(model, "LLS_TEST"), "LLS_STATE:-1,-1,-1,-1,-1,-1,2222,7,-1,-1,-1,-1,-1,-1,-1,-1;");
    EXPECT_EQ(*Ask(model, "LLS_SET_ADDR:12,0,0,0,0,0,0,12;"), "SET_OK");
    // The same address set twice reports in both pairs, and the zero addresses report -1,-1.
    EXPECT_EQ(*Ask(model, "LLS_TEST"), "LLS_STATE:2222,7,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,2222,7;");
    EXPECT_EQ(*Ask(model, "LLS_SET_ADDR:1,2,3,4,5,6,7,8;"), "SET_OK");
    EXPECT_EQ(*Ask(model, "LLS_TEST"), "LLS_STATE:-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1;");
}

TEST(ModelReplies, OlderFirmwareLacksOneWireGpsAndCan) {
    struct Row {
        int minor;
        bool oneWire, gps, can;
    };
    // 1-Wire needs minor 5 or more, GPS needs more than 5, and CAN answers at every minor listed.
    for (const Row& r : {Row{2, false, false, true}, Row{4, false, false, true}, Row{5, true, false, true},
                         Row{7, true, true, true}}) {
        SCOPED_TRACE(r.minor);
        sim::TrackerConfig config;
        config.firmwareMinor = r.minor;
        TrackerModel model(config);
        EXPECT_EQ(Ask(model, "1WIRE_SEARCH_40").has_value(), r.oneWire);
        EXPECT_EQ(Ask(model, "GPS_CONTROL").has_value(), r.gps);
        EXPECT_EQ(Ask(model, "START_CAN_SEARCH").has_value(), r.can);
    }
    sim::TrackerConfig config;
    config.firmwareMajor = 2;
    config.firmwareMinor = 99;
    TrackerModel model(config);
    // Minor 99 under major 2 still lacks CAN, so the major is compared before the minor.
    EXPECT_FALSE(Ask(model, "START_CAN_SEARCH").has_value());
    EXPECT_EQ(*Ask(model, "FL_READ_VERSION$"), "KTVR-2.99");
}

TEST(ModelReplies, OverrideRepliesInTurnAndTheLastRepeats) {
    TrackerModel model(sim::TrackerConfig{});
    // The overrides answer in turn: an empty string means no answer, the last entry repeats, and
    // an empty list restores the model's own reply.
    model.SetReplyOverride("START_TEST", {"TEST_START", "", "TEST_STARTED..."});
    EXPECT_EQ(*Ask(model, "START_TEST"), "TEST_START");
    EXPECT_FALSE(Ask(model, "START_TEST").has_value());
    EXPECT_EQ(*Ask(model, "START_TEST"), "TEST_STARTED...");
    EXPECT_EQ(*Ask(model, "START_TEST"), "TEST_STARTED...");
    model.SetReplyOverride("START_TEST", {});
    EXPECT_EQ(*Ask(model, "START_TEST"), "TEST_STARTED");
}

}  // namespace
