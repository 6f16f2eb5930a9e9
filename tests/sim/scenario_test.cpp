// The seeded live scenario: deterministic, and realistic for every group the program shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/one_wire.h"
#include "core/tracker_model.h"

namespace {

using sim::TrackerModel;

std::string Ask(TrackerModel& m, const std::string& command) {
    const auto e = m.Receive(command, 0);
    return e.size() == 1 && e[0].reply ? *e[0].reply : std::string("<none>");
}

// Fixed commands at fixed scenario times, so the replies depend only on the seed: t takes 25
// values (0 to 888000 in steps of 37000) and each round adds 8 replies, giving 2 + 25 * 8 = 202 in
// all.
std::vector<std::string> Session(std::uint32_t seed) {
    sim::TrackerConfig config;
    config.seed = seed;
    TrackerModel m(config);
    std::vector<std::string> replies;
    m.SetScenarioTimeMs(0);
    replies.push_back(Ask(m, "LLS_SET_ADDR:1,2,3,4,5,6,7,8;"));
    replies.push_back(Ask(m, "START_CAN_SEARCH"));
    for (std::int64_t t = 0; t < 900000; t += 37000) {
        m.SetScenarioTimeMs(t);
        for (const char* c : {"INPUTS_TEST", "COUNTERS_TEST", "LLS_TEST", "1WIRE_SEARCH_1", "1WIRE_SEARCH_40",
                              "GPS_CONTROL"}) {
            replies.push_back(Ask(m, c));
        }
        // CAN_TEST is asked 1 s later so the search has a second of broadcasts; CAN_CLEAR_SEARCH
        // then starts the next round's window afresh.
        m.SetScenarioTimeMs(t + 1000);
        replies.push_back(Ask(m, "CAN_TEST"));
        replies.push_back(Ask(m, "CAN_CLEAR_SEARCH"));
    }
    return replies;
}

TEST(Scenario, SameSeedSameTimesSameReplies) {
    const auto a = Session(7);
    const auto b = Session(7);
    EXPECT_EQ(a, b);
    const auto c = Session(8);
    // A different seed must change at least one of the 202 replies.
    EXPECT_NE(a, c);
}

// Numbers of a PREFIX:n,n,...; reply.
std::vector<long long> Numbers(const std::string& reply, const std::string& prefix) {
    // Reads signed decimals after prefix up to the ';', with commas between them; std::stoll skips
    // leading spaces and takes a sign, so "GPS_STATE:55,-3;" gives {55, -3}.
    std::vector<long long> out;
    EXPECT_EQ(reply.rfind(prefix, 0), 0u) << reply;
    std::size_t i = prefix.size();
    while (i < reply.size() && reply[i] != ';') {
        std::size_t used = 0;
        out.push_back(std::stoll(reply.substr(i), &used));
        i += used;
        if (i < reply.size() && reply[i] == ',') ++i;
    }
    EXPECT_EQ(reply.back(), ';');
    return out;
}

// Holds the two 32-bit words of each identifier; Byte numbers the bytes 1 to 8, using the first
// word for 1 to 4 and the second for 5 to 8, least significant byte first, so n = 6 takes bits 8
// to 15 of the second word.
struct Can {
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> byId;
    std::uint8_t Byte(std::uint32_t id, int n) const {
        const auto& d = byId.at(id);
        return static_cast<std::uint8_t>(((n <= 4 ? d.first : d.second) >> (8 * ((n - 1) % 4))) & 0xFF);
    }
};

// Each entry is exactly 26 characters, three 8-digit hex fields with two commas (8 + 1 + 8 + 1 +
// 8), and entries are joined by commas; parsing starts after the 10 characters of "CAN_STATE:" and
// stops at ';' or when fewer than 26 remain.
Can ParseCan(const std::string& reply) {
    Can can;
    EXPECT_EQ(reply.rfind("CAN_STATE:", 0), 0u);
    std::size_t i = 10;
    while (i + 26 <= reply.size() && reply[i] != ';') {
        unsigned id = 0, a = 0, b = 0;
        EXPECT_EQ(std::sscanf(reply.c_str() + i, "%08X,%08X,%08X", &id, &a, &b), 3);
        EXPECT_EQ(reply.substr(i, 26).find_first_not_of("0123456789ABCDEF,"), std::string::npos);
        // A repeated identifier keeps only its last entry.
        can.byId[id] = {a, b};
        i += 26;
        if (reply[i] == ',') ++i;
    }
    return can;
}

TEST(Scenario, VehicleIdlesThenDrives) {
    TrackerModel m(sim::TrackerConfig{});
    m.SetScenarioTimeMs(0);
    Ask(m, "START_CAN_SEARCH");
    m.SetScenarioTimeMs(30000);
    Ask(m, "CAN_CLEAR_SEARCH");
    m.SetScenarioTimeMs(36000);  // 6 s of broadcasts: every group with a period up to 5 s
    const Can idle = ParseCan(Ask(m, "CAN_TEST"));
    // A second window of 6 s, cleared at 250 s, samples the driving phase the same way as the idle
    // one.
    m.SetScenarioTimeMs(250000);
    Ask(m, "CAN_CLEAR_SEARCH");
    m.SetScenarioTimeMs(256000);
    const Can driving = ParseCan(Ask(m, "CAN_TEST"));

    // Every decoded group is present, plus groups the display does not decode.
    for (std::uint32_t id : {0x18FEF100u, 0x0CF00300u, 0x0CF00400u, 0x18FEEE00u, 0x18FEE500u, 0x18FEC1EEu,
                             0x18FEC017u, 0x18FEE900u, 0x18FEF200u, 0x18FEFC17u, 0x18FEFC21u, 0x18FEEA0Bu,
                             0x18FEEA2Fu, 0x18FEF500u, 0x18FEF700u}) {
        EXPECT_TRUE(idle.byId.count(id)) << std::hex << id;
        EXPECT_TRUE(driving.byId.count(id)) << std::hex << id;
    }
    // Idle: standing, parking brake set, engine near 680 rpm, pedal released.
    EXPECT_EQ(idle.Byte(0x18FEF100, 3), 0);
    EXPECT_EQ((idle.Byte(0x18FEF100, 1) >> 2) & 3, 1);
    // Engine speed comes from bytes 4 and 5 taken low byte first and multiplied by 0.125, so a raw
    // 5440 gives 680.
    const double idleRpm = (idle.Byte(0x0CF00400, 4) | (idle.Byte(0x0CF00400, 5) << 8)) * 0.125;
    EXPECT_GT(idleRpm, 600);
    EXPECT_LT(idleRpm, 760);
    EXPECT_EQ(idle.Byte(0x0CF00300, 2), 0);
    // Driving: moving at a road speed, engine faster, fuel flowing.
    EXPECT_GT(driving.Byte(0x18FEF100, 3), 20);
    EXPECT_LT(driving.Byte(0x18FEF100, 3), 100);
    EXPECT_EQ((driving.Byte(0x18FEF100, 1) >> 2) & 3, 0);
    const double driveRpm = (driving.Byte(0x0CF00400, 4) | (driving.Byte(0x0CF00400, 5) << 8)) * 0.125;
    EXPECT_GT(driveRpm, 850);
    EXPECT_LT(driveRpm, 2200);
    // Fuel rate comes from bytes 1 and 2 taken low byte first and multiplied by 0.05, so a raw 400
    // gives 20.
    const double rate = (driving.Byte(0x18FEF200, 1) | (driving.Byte(0x18FEF200, 2) << 8)) * 0.05;
    EXPECT_GT(rate, 5);
    EXPECT_LT(rate, 60);
    // Clutch switch not available (automatic gearbox); the fuel in the tank, warmed by the fuel returning
    // from the engine, between the air's temperature and the coolant's.
    EXPECT_EQ(driving.Byte(0x18FEF100, 4) >> 6, 3);
    // Temperatures here are read as a byte minus 40, so a raw 65 means 25.
    EXPECT_GT(driving.Byte(0x18FEEE00, 2) - 40, 0);
    EXPECT_LT(driving.Byte(0x18FEEE00, 2), driving.Byte(0x18FEEE00, 1));
    // Coolant warms up towards its working temperature.
    EXPECT_GT(driving.Byte(0x18FEEE00, 1), idle.Byte(0x18FEEE00, 1));
    EXPECT_LT(driving.Byte(0x18FEEE00, 1) - 40, 100);
    // Distance, hours and fuel totals grow.
    EXPECT_GT(driving.byId.at(0x18FEC1EE).first, idle.byId.at(0x18FEC1EE).first);
    EXPECT_GT(driving.byId.at(0x18FEE500).first, idle.byId.at(0x18FEE500).first);
    EXPECT_GT(driving.byId.at(0x18FEE900).second, idle.byId.at(0x18FEE900).second);
    // The two fuel level sources and the axle loads (front axle 1, rear axle 2, 0.5 kg per bit).
    EXPECT_GT(idle.Byte(0x18FEFC17, 2), 0);
    EXPECT_LE(idle.Byte(0x18FEFC17, 2), 250);
    EXPECT_EQ(idle.Byte(0x18FEEA0B, 1) >> 4, 1);
    EXPECT_EQ(idle.Byte(0x18FEEA2F, 1) >> 4, 2);
    // Bytes 2 and 3 taken low byte first, halved to kilograms, so the range checked is a raw 3000
    // to 10000.
    const int kg = (idle.Byte(0x18FEEA2F, 2) | (idle.Byte(0x18FEEA2F, 3) << 8)) / 2;
    EXPECT_GT(kg, 1500);
    EXPECT_LT(kg, 5000);
}

TEST(Scenario, AxleLoadsCoverSeveralTires) {
    TrackerModel m(sim::TrackerConfig{});
    std::set<int> wheels;
    m.SetScenarioTimeMs(0);
    Ask(m, "START_CAN_SEARCH");
    // Eleven one-second windows (t from 1000 to 11000), each cleared after its CAN_TEST; the set
    // must match exactly, so no other value of byte 1 may appear.
    for (std::int64_t t = 1000; t < 12000; t += 1000) {
        m.SetScenarioTimeMs(t);
        const Can can = ParseCan(Ask(m, "CAN_TEST"));
        Ask(m, "CAN_CLEAR_SEARCH");
        for (std::uint32_t id : {0x18FEEA0Bu, 0x18FEEA2Fu}) {
            if (can.byId.count(id)) wheels.insert(can.Byte(id, 1));
        }
    }
    EXPECT_EQ(wheels, (std::set<int>{0x11, 0x12, 0x21, 0x22, 0x23, 0x24}));
}

TEST(Scenario, SearchCollectsOnlyWhatWasBroadcastSinceTheClear) {
    TrackerModel m(sim::TrackerConfig{});
    m.SetScenarioTimeMs(10000);
    Ask(m, "START_CAN_SEARCH");
    // Only 30 ms after the search starts.
    m.SetScenarioTimeMs(10030);
    const Can shortly = ParseCan(Ask(m, "CAN_TEST"));
    EXPECT_TRUE(shortly.byId.count(0x0CF00400));   // engine speed every 20 ms
    EXPECT_FALSE(shortly.byId.count(0x18FEC017));  // service distance every 5 s
}

TEST(Scenario, GpsMovesWithAFixThenLosesIt) {
    TrackerModel m(sim::TrackerConfig{});
    m.SetScenarioTimeMs(150000);
    const auto a = Numbers(Ask(m, "GPS_CONTROL"), "GPS_STATE:");
    m.SetScenarioTimeMs(250000);
    const auto b = Numbers(Ask(m, "GPS_CONTROL"), "GPS_STATE:");
    m.SetScenarioTimeMs(320000);
    const auto lost = Numbers(Ask(m, "GPS_CONTROL"), "GPS_STATE:");
    // GPS_STATE carries six numbers; fields 2, 4 and 5 are checked against fixed bounds, and
    // fields 0 and 1 must change between 150 s and 250 s.
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    ASSERT_EQ(lost.size(), 6u);
    EXPECT_EQ(a[2], 1);
    EXPECT_EQ(b[2], 1);
    EXPECT_TRUE(a[0] != b[0] || a[1] != b[1]);
    EXPECT_GT(a[0], 55000000);  // near Moscow
    EXPECT_LT(a[0], 56000000);
    EXPECT_GT(a[1], 37000000);
    EXPECT_LT(a[1], 38000000);
    // The 100000 ms between the two requests shows up as 100 in field 3.
    EXPECT_EQ(b[3] - a[3], 100);  // UTC seconds follow the clock
    EXPECT_GE(a[4], 4);
    EXPECT_GT(a[5], 972);  // antenna connected
    EXPECT_LT(a[5], 1009);
    EXPECT_EQ(lost[2], 0);
    EXPECT_LT(lost[4], 4);
}

TEST(Scenario, TanksDrainAndSensorsReportTemperatures) {
    TrackerModel m(sim::TrackerConfig{});
    m.SetScenarioTimeMs(0);
    // Two sensor addresses set and six zeros; LLS_STATE gives 16 numbers as pairs, one per
    // address, with level at even indices and temperature at odd ones, and the third address,
    // being 0, reads -1.
    Ask(m, "LLS_SET_ADDR:1,2,0,0,0,0,0,0;");
    m.SetScenarioTimeMs(100000);
    const auto early = Numbers(Ask(m, "LLS_TEST"), "LLS_STATE:");
    m.SetScenarioTimeMs(700000);
    const auto late = Numbers(Ask(m, "LLS_TEST"), "LLS_STATE:");
    ASSERT_EQ(early.size(), 16u);
    ASSERT_EQ(late.size(), 16u);
    EXPECT_LT(late[0], early[0]);
    EXPECT_LT(late[2], early[2]);
    EXPECT_GT(late[0], 0);
    EXPECT_LE(early[0], 4095);
    EXPECT_GT(early[1], -30);
    EXPECT_LT(early[1], 40);
    EXPECT_EQ(early[4], -1);

    const std::string sensors = Ask(m, "1WIRE_SEARCH_40");
    // The 11-character "1WARE_ADDR:" prefix is followed by three entries of 24 characters each: 8
    // bytes as 16 hex digits, 7 colons and one separator.
    ASSERT_EQ(sensors.size(), 11u + 3 * 24);
    const std::string first = sensors.substr(11, 23);
    std::string address;
    for (char c : first) {
        if (c != ':') address += c;
    }
    // The colons are stripped, leaving the 16 hex digits that 1WIRE_READ_TEMP_ takes.
    const auto temp = Numbers(Ask(m, "1WIRE_READ_TEMP_" + address + ";"), "1WARE_TEMP:");
    ASSERT_EQ(temp.size(), 1u);
    // Integer division: a raw 1200 gives 75 - 55 = 20 degrees.
    const long long degrees = temp[0] / 16 - 55;
    EXPECT_GT(degrees, 10);
    EXPECT_LT(degrees, 30);
}

TEST(Scenario, KeyTouchesAndInputsChange) {
    TrackerModel m(sim::TrackerConfig{});
    m.SetScenarioTimeMs(10000);
    EXPECT_EQ(Ask(m, "1WIRE_SEARCH_1"), "1WARE_ADDR:");
    m.SetScenarioTimeMs(21000);
    const std::string touched = Ask(m, "1WIRE_SEARCH_1");
    EXPECT_EQ(touched.size(), 11u + 24);
    EXPECT_EQ(touched.substr(11, 3), "01:");
    // A touch on demand lasts a few seconds.
    m.SetScenarioTimeMs(100000);
    m.TouchIButton(0x1234567890ull);
    // The 40-bit key appears low byte first after the 01 prefix.
    EXPECT_EQ(Ask(m, "1WIRE_SEARCH_1"), "1WARE_ADDR:01:90:78:56:34:12:00:33;");
    m.SetScenarioTimeMs(110000);
    EXPECT_EQ(Ask(m, "1WIRE_SEARCH_1"), "1WARE_ADDR:");

    std::set<std::string> seen;
    // 180 samples, one every 5 s; the first eight numbers are kept as a bit pattern and more than
    // three patterns must appear.
    for (std::int64_t t = 0; t < 900000; t += 5000) {
        m.SetScenarioTimeMs(t);
        const auto n = Numbers(Ask(m, "INPUTS_TEST"), "INPUTS_STATE:");
        ASSERT_EQ(n.size(), 12u);
        std::string bits;
        for (int i = 0; i < 8; ++i) bits += n[i] ? '1' : '0';
        seen.insert(bits);
        EXPECT_GT(n[8], 200);
        EXPECT_LT(n[8], 1023);
        EXPECT_GT(n[11], 150);  // backup battery about 4 V
        EXPECT_LT(n[11], 230);
    }
    EXPECT_GT(seen.size(), 3u);
    // An input set by hand stays as set.
    m.SetInput(5, 1);
    m.SetScenarioTimeMs(123000);
    EXPECT_EQ(Numbers(Ask(m, "INPUTS_TEST"), "INPUTS_STATE:")[4], 1);
}

TEST(Scenario, SupplyReadingFollowsTheHardware) {
    for (std::uint8_t hw : {3, 4}) {
        sim::TrackerConfig config;
        config.hardwareVersion = hw;
        TrackerModel m(config);
        m.SetScenarioTimeMs(5000);
        const auto n = Numbers(Ask(m, "INPUTS_TEST"), "INPUTS_STATE:");
        if (hw == 4) {
            // Raw values are scaled by 0.035, so 27.9 V corresponds to a raw value of about 797.
            EXPECT_NEAR(n[10] * 0.035, 27.9, 0.3);  // 24 V vehicle, linear divider
        } else {
            EXPECT_NEAR(n[10], 600, 8);  // about 14 V on the older divider's curve
        }
    }
}

TEST(Scenario, CountersCarryCountsSinceTheLastRequest) {
    TrackerModel m(sim::TrackerConfig{});
    m.SetScenarioTimeMs(100000);
    // The first request ends the earlier count, so the second one covers exactly 10 s.
    Ask(m, "COUNTERS_TEST");
    m.SetScenarioTimeMs(110000);
    const auto n = Numbers(Ask(m, "COUNTERS_TEST"), "COUNTERS_STATE:");
    ASSERT_EQ(n.size(), 16u);
    // 10 s of driving: wheel pulses at 4 per metre, engine revolutions.
    EXPECT_GT(n[2], 100);
    EXPECT_GT(n[3], 0);
    EXPECT_GT(n[4], 100);
    EXPECT_GT(n[5], 1000);
    // Asking again at the same time must give zero in indices 0 and 2, since nothing has been
    // counted since the last request.
    m.SetScenarioTimeMs(110000);
    const auto again = Numbers(Ask(m, "COUNTERS_TEST"), "COUNTERS_STATE:");
    EXPECT_EQ(again[0], 0);
    EXPECT_EQ(again[2], 0);
}

}  // namespace

namespace {

TEST(OneWire, AddressesCarryTheDallasCrc) {
    // The example of Maxim's application note 27: 02 1C B8 01 00 00 00 has the CRC A2.
    const std::uint8_t rom[] = {0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(sim::DallasCrc8(rom, 7), 0xA2);
    // IButtonFromKey lays the 64-bit key out most significant byte first, and MakeOneWireAddress
    // lays the serial out low byte first after the family and appends the CRC, so 0x01B81C gives
    // the rom above and its A2.
    EXPECT_EQ(sim::IButtonFromKey(0x01A1B2C3D4E5F607ull),
              (sim::OneWireAddress{0x01, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07}));
    EXPECT_EQ(sim::AddressListText(sim::MakeOneWireAddress(0x02, 0x01B81C)), "02:1C:B8:01:00:00:00:A2");
}

}  // namespace
