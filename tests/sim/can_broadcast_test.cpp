// The simulated vehicle's CAN traffic as the poll cycle reads it (a reading, then a clear, every 500 ms):
// each decoded group within any five seconds, and "not available" fields for the display to show.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/tracker_model.h"
#include "groups/can/can_decoder.h"
#include "groups/can/can_names.h"
#include "groups/can/can_reply.h"

namespace {

// The records of each reading over one whole cycle of the scenario.
std::vector<std::vector<CanFrame>> ReadOneCycle(std::uint32_t seed) {
    sim::TrackerConfig config;
    config.seed = seed;
    sim::TrackerModel model(config);
    model.SetScenarioTimeMs(0);
    model.Receive("START_TEST", 0);
    model.Receive("START_CAN_SEARCH", 0);
    std::vector<std::vector<CanFrame>> readings;
    for (std::int64_t t = 500; t <= 900000; t += 500) {
        model.SetScenarioTimeMs(t);
        const auto exchanges = model.Receive("CAN_TEST", t);
        EXPECT_EQ(exchanges.size(), 1u);
        readings.push_back(
            ParseCanReply(exchanges.empty() ? std::string() : exchanges[0].reply.value_or("")));
        model.Receive("CAN_CLEAR_SEARCH", t);
    }
    return readings;
}

const std::map<std::uint16_t, const char*> kDecodedGroups = {
    {0xFEF1, "CCVS"},  {0xF003, "EEC2"}, {0xF004, "EEC1"}, {0xFEEE, "ET1"},
    {0xFEE5, "HOURS"}, {0xFEC1, "VDHR"}, {0xFEC0, "SERV"}, {0xFEE9, "LFC"},
    {0xFEF2, "LFE"},   {0xFEFC, "DD"},   {0xFEEA, "VW"}};

class SimulatedVehicle : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SimulatedVehicle, AnyFiveSecondsCarryEveryDecodedGroupAndSomeOthers) {
    const auto readings = ReadOneCycle(GetParam());
    constexpr std::size_t kLook = 10;  // ten readings, 500 ms apart
    for (std::size_t first = 0; first + kLook <= readings.size(); ++first) {
        std::set<std::uint16_t> seen;
        std::size_t others = 0;
        for (std::size_t i = first; i < first + kLook; ++i) {
            for (const CanFrame& frame : readings[i]) {
                seen.insert(frame.Group());
                if (!kDecodedGroups.count(frame.Group())) ++others;
            }
        }
        for (const auto& [group, name] : kDecodedGroups) {
            ASSERT_TRUE(seen.count(group))
                << name << " missing in the five seconds after " << (first + 1) * 500 << " ms";
        }
        ASSERT_GT(others, 0u);
    }
}

// Shown through the display's own decoding: every field that can read "НД" does so at some time of the
// cycle and shows a value at another; every state box is grey at some time.
TEST_P(SimulatedVehicle, EveryFieldIsSometimesNotAvailable) {
    const auto readings = ReadOneCycle(GetParam());
    std::map<QString, std::set<QString>> texts;
    std::map<QString, std::set<CheckState>> states;
    for (const auto& reading : readings) {
        const DecodedView view = DecodeCan(reading, {});
        for (const ControlView& control : view.controls) {
            if (control.text) texts[control.name].insert(*control.text);
            if (control.check) states[control.name].insert(*control.check);
        }
    }
    for (const QString& label :
         {can::kSpeed, can::kAccel, can::kEngineSpeed, can::kCoolantTemperature, can::kOilTemperature,
          can::kFuelTemperature, can::kEngineHours, can::kTotalDistance, can::kTripDistance,
          can::kServiceDistance, can::kTotalFuel, can::kFuelRate}) {
        EXPECT_TRUE(texts[label].count(QStringLiteral("НД"))) << label.toStdString();
        EXPECT_GT(texts[label].size(), 1u) << label.toStdString() << " also shows values";
    }
    for (const QString& box : {can::kCruise, can::kBrake, can::kParkingBrake}) {
        EXPECT_EQ(states[box],
                  (std::set<CheckState>{CheckState::Unchecked, CheckState::Grey, CheckState::Checked}))
            << box.toStdString();
    }
    EXPECT_EQ(states[can::kClutch], std::set<CheckState>{CheckState::Grey}) << "no clutch switch";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SimulatedVehicle, ::testing::Values(1u, 7u));

}  // namespace
