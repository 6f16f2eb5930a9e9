// A recorded run with LLS and 1-Wire exchanges replayed through the steps: the replay tool shows what the
// window would.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "poll/poll_state.h"
#include "replay/replay_runner.h"
#include "support/config_frame.h"
#include "support/ow_config_request.h"
#include "support/qt_printers.h"

namespace {

const std::string kConfigured = "28:FF:4C:60:91:16:04:3E;";  // configured for slot 3
const std::string kLoose = "28:01:02:03:04:05:06:07;";       // configured nowhere
// The iButton key returned by both 1WIRE_SEARCH_1 replies.
const std::string kKey = "01:85:1F:09:F0:8C:F4:46;";

TEST(SensorReplay, LlsAndOneWireExchangesShowAsTheWindowWould) {
    std::array<std::uint8_t, kOwConfigRecordSize> record{};
    record[0] = 1u << 4;  // slot 3
    const std::array<std::uint8_t, 8> address = {0x28, 0xFF, 0x4C, 0x60, 0x91, 0x16, 0x04, 0x3E};
    // The configured sensor's address is written into the record, so the configuration read ties
    // that address to slot 3.
    std::copy(address.begin(), address.end(), record.begin() + 12 + 16);
    const std::string request = OwConfigRequest();
    ASSERT_EQ(request.rfind("HDRV", 0), 0u);

    const std::vector<SessionEntry> entries = {
        {0, "START_TEST", "TEST_STARTED", 1},
        {20, request, ConfigFrame(record), 2},
        {2100, "LLS_TEST", "LLS_STATE:2928,9,3120,11,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1;", 3},
        {2200, "1WIRE_SEARCH_1", "1WARE_ADDR:" + kKey, 4},
        {2400, "1WIRE_SEARCH_1", "1WARE_ADDR:" + kKey, 5},  // still on the reader: no second line
        {5000, "1WIRE_SEARCH_40", "1WARE_ADDR:" + kConfigured + kLoose, 6},
        {5003, "1WIRE_READ_TEMP_28FF4C609116043E;", "1WARE_TEMP:1264;", 7},
        {5010, "1WIRE_READ_TEMP_2801020304050607;", "", 8},  // no reading
    };
    ReplayScreen screen(nullptr);
    const ReplaySummary summary = Replay(entries, screen);
    EXPECT_EQ(summary.passed, 0u);

    // LLS_STATE lists level and temperature in pairs per sensor: sensor 1's level 2928 shows as
    // is, sensor 2's temperature 11 shows as "11 °", and sensor 3's -1 is shown unchanged.
    EXPECT_EQ(screen.Text("lblLLSLevel1"), QStringLiteral("2928"));
    EXPECT_EQ(screen.Text("lblLLSTemp2"), QStringLiteral("11 °"));
    EXPECT_EQ(screen.Text("lblLLSLevel3"), QStringLiteral("-1"));

    EXPECT_EQ(screen.MemoLines("mIbutton"), QStringList{QStringLiteral("Считан iButton: 01851F09F08CF446")});

    EXPECT_EQ(screen.Text("lblOWTempNum3"), QStringLiteral("Д3"));
    // The address shows its bytes in reverse order: 28:FF:4C:60:91:16:04:3E becomes
    // 3E041691604CFF28.
    EXPECT_EQ(screen.Text("edOWTempAddr3"), QStringLiteral("3E041691604CFF28"));
    EXPECT_EQ(screen.Text("lblOWTemp3"), QStringLiteral("Темп.: 24 °"));
    EXPECT_EQ(screen.Text("edOWTempAddr1"), QStringLiteral("0706050403020128"))
        << "the loose sensor takes slot 1";
    EXPECT_EQ(screen.Text("lblOWTemp1"), QStringLiteral("Темп.: ?? °"));
    EXPECT_EQ(screen.Text("lblOWTempNum1"), QStringLiteral("Д??"));
}

}  // namespace
