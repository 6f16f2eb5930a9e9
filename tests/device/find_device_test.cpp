// Which attached device is taken for the tracker.
#include <ostream>
#include <vector>

#include "link_fixture.h"

namespace {

// One device to attach: tracker true adds a simulated tracker, false a plain device, each with the
// given description and serial.
struct Attached {
    std::string description;
    std::string serial;
    bool tracker;
};

struct FindCase {
    const char* name;
    std::vector<Attached> devices;
    int expectedIndex;  // -1: none
    // Serial the view should show; empty when nothing is found.
    const char* expectedSerial;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

class FindDeviceTest : public LinkTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindDeviceTest, TakesTheFirstDeviceWhoseDescriptionBeginsWithThePrefix) {
    const FindCase& c = GetParam();
    for (const Attached& d : c.devices) {
        if (d.tracker) {
            sim::TrackerConfig config;
            config.description = d.description;
            config.serial = d.serial;
            sim::AddTracker(config);
        } else {
            sim::AddDevice(d.description, d.serial);
        }
    }
    // The cases show that the match is on the start of the description, case-sensitive, and that a
    // description shorter than the prefix never matches.
    const bool found = link.FindDevice(view);
    EXPECT_EQ(found, c.expectedIndex >= 0);
    EXPECT_EQ(link.DeviceIndex, c.expectedIndex);
    EXPECT_EQ(view.serial, QString::fromLatin1(c.expectedSerial));
    EXPECT_EQ(link.Port().Handle(), nullptr) << "the search closes what it opened";
    const spy::Record record = spy::Snapshot();
    if (c.expectedIndex >= 0) {
        // In NearMissesSkippedUntilTheTracker the two near misses are trackers too but are never
        // opened, so the choice is made from the listed descriptions before anything is opened.
        ASSERT_EQ(record.opens.size(), 1u) << "only the matching device is opened";
        EXPECT_EQ(record.opens[0], c.expectedIndex);
        // A read bound of 1000 ms and a write bound of 200 ms, in the order FT_SetTimeouts takes
        // them elsewhere in these tests.
        EXPECT_EQ(record.timeouts, (decltype(record.timeouts){{1000, 200}}));
        EXPECT_EQ(record.closes, 1);
    }
    EXPECT_FALSE(link.Connected) << "the search alone does not connect";
}

// Each case is named by its name field, so a failure reads as the case's name.
INSTANTIATE_TEST_SUITE_P(
    Lists, FindDeviceTest,
    ::testing::Values(
        FindCase{"TwoTrackersTheLowerIndex",
                 {{"Orvantrix WiFi", "FIRST", true}, {"Orvantrix WiFi", "SECOND", true}},
                 0,
                 "FIRST"},
        FindCase{"UnrelatedDeviceFirst",
                 {{"FT232R USB UART", "OTHER", false}, {"Orvantrix WiFi", "TRACKER", true}},
                 1,
                 "TRACKER"},
        FindCase{"ExactPrefixMatches", {{"Orvantrix", "EXACT", true}}, 0, "EXACT"},
        FindCase{"ShorterThanThePrefixNeverMatches", {{"Orvantri", "SHORT", true}}, -1, ""},
        FindCase{"LowerCaseNeverMatches", {{"orvantrix WiFi", "LOWER", true}}, -1, ""},
        FindCase{"UpperCaseNeverMatches", {{"ORVANTRIX WiFi", "UPPER", true}}, -1, ""},
        FindCase{"PrefixInsideTheTextNeverMatches", {{"USB Orvantrix", "INSIDE", true}}, -1, ""},
        FindCase{
            "NearMissesSkippedUntilTheTracker",
            {{"Orvantri", "SHORT", true}, {"orvantrix", "LOWER", true}, {"Orvantrix WiFi", "REAL", true}},
            2,
            "REAL"},
        FindCase{"NoDevices", {}, -1, ""}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

}  // namespace
