// Reading the tracker's firmware and hardware versions.
#include <ostream>

#include "link_fixture.h"

namespace {

// One row of the table below: the replies the simulated tracker gives to the firmware and hardware
// queries, and what the link and the view must hold afterwards. An empty hardwareReply leaves the
// model's own answer in place, while {""} overrides it with an empty answer.
struct IdentifyCase {
    const char* name;
    std::string firmwareReply;
    std::vector<std::string> hardwareReply;  // empty: the model's own; {""}: nothing
    bool identified;
    std::uint32_t firmwareVersion;
    const char* firmwareShown;  // "" when FVersion is not touched
    bool hardwareAsked;
    std::uint8_t hardwareVersion;
    const char* hardwareShown;  // "" when HVersion is not touched
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const IdentifyCase& c, std::ostream* os) {
    *os << c.name;
}

// Put into link.HardwareVersion before each check, so a case that leaves the hardware version
// alone expects this value back.
constexpr std::uint8_t kEarlierHardware = 7;

class IdentifyDeviceTest : public LinkTest, public ::testing::WithParamInterface<IdentifyCase> {};
using IdentifyTest = LinkTest;

TEST_P(IdentifyDeviceTest, ReadsTheVersions) {
    const IdentifyCase& c = GetParam();
    const sim::DeviceId tracker = AddTracker();
    sim::SetReplyOverride(tracker, "FL_READ_VERSION$", {c.firmwareReply});
    if (!c.hardwareReply.empty()) sim::SetReplyOverride(tracker, "GET_HVERSION", c.hardwareReply);
    link.HardwareVersion = kEarlierHardware;

    link.CheckDevice(view);

    EXPECT_TRUE(link.Connected) << "found, whatever the identification gave";
    EXPECT_EQ(view.connectedStates, c.identified ? 1 : 0);
    if (!c.identified) {
        EXPECT_EQ(view.status.text, QStringLiteral("Ошибка чтения версии прошивки"));
        EXPECT_TRUE(view.status.isError);
    }
    // In the failing rows 200 is what a fresh link holds; the last test shows that a failed read
    // keeps an earlier version instead.
    EXPECT_EQ(link.FirmwareVersion, c.firmwareVersion);
    EXPECT_EQ(view.firmware, QString::fromLatin1(c.firmwareShown));
    const auto log = sim::CommandLog(tracker);
    EXPECT_EQ(Count(log, "FL_READ_VERSION$"), 1);
    EXPECT_EQ(Count(log, "GET_HVERSION"), c.hardwareAsked ? 1 : 0);
    EXPECT_EQ(link.HardwareVersion, c.hardwareVersion);
    EXPECT_EQ(view.hardware, QString::fromLatin1(c.hardwareShown));
    EXPECT_EQ(link.Port().Handle(), nullptr) << "closed after identification";
}

// Worked rows: "KTVR-3.09" is nine bytes and gives 309, shown as "3.09", then hardware byte 4.
// "KTVR-3.9" is only eight and fails before GET_HVERSION is sent. "KTVR-309 " has nine bytes but
// no point and also fails. Firmware 3.08 is given hardware 3 without asking. A hardware reply "7"
// is stored as its byte value 55, and an empty one keeps 7.
INSTANTIATE_TEST_SUITE_P(
    Replies, IdentifyDeviceTest,
    ::testing::Values(
        IdentifyCase{"NineByteReply", "KTVR-3.09", {std::string(1, '\x04')}, true, 309, "3.09", true, 4, "4"},
        IdentifyCase{"EightByteReplyTooShort", "KTVR-3.9", {}, false, 200, "", false, kEarlierHardware, ""},
        IdentifyCase{"Firmware308AssumesHardware3", "KTVR-3.08", {}, true, 308, "3.08", false, 3, ""},
        IdentifyCase{"HardwareByteIsARawNumber", "KTVR-3.10", {"7"}, true, 310, "3.10", true, '7', "55"},
        IdentifyCase{"EmptyHardwareReplyKeepsTheOldValue",
                     "KTVR-3.11",
                     {""},
                     true,
                     311,
                     "3.11",
                     true,
                     kEarlierHardware,
                     ""},
        IdentifyCase{"NotTheTrackersForm", "FIRMWARE 3.09", {}, false, 200, "", false, kEarlierHardware, ""},
        IdentifyCase{"OneNumberOnly", "KTVR-309 ", {}, false, 200, "", false, kEarlierHardware, ""},
        IdentifyCase{"TrailingTextIgnored",
                     "KTVR-4.00;ok",
                     {std::string(1, '\x02')},
                     true,
                     400,
                     "4.00",
                     true,
                     2,
                     "2"}),
    [](const ::testing::TestParamInfo<IdentifyCase>& info) { return std::string(info.param.name); });

TEST_F(IdentifyTest, SilentTrackerIsNotIdentified) {
    const sim::DeviceId tracker = AddTracker();
    // The firmware read goes unanswered, and the outcome matches a malformed reply: found, error
    // shown, version left at 200.
    sim::Fault silence;
    silence.kind = sim::FaultKind::Silence;
    silence.command = "FL_READ_VERSION$";
    silence.count = -1;
    sim::InjectFault(tracker, silence);
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(view.status.text, QStringLiteral("Ошибка чтения версии прошивки"));
    EXPECT_TRUE(view.status.isError);
    EXPECT_EQ(link.FirmwareVersion, 200u);
}

TEST_F(IdentifyTest, FailedIdentificationKeepsTheEarlierFirmwareVersion) {
    const sim::DeviceId tracker = AddTracker("OV1", 3, 7);
    link.CheckDevice(view);
    // The first check identifies firmware 3 and 7 as 307; the check after the unplug clears
    // Connected, so the next check is a fresh find.
    ASSERT_EQ(link.FirmwareVersion, 307u);
    sim::Unplug(tracker);
    link.CheckDevice(view);
    ASSERT_FALSE(link.Connected);
    // "KTVR-x" has no version to read, so the re-identification fails and 307 must survive it.
    sim::SetReplyOverride(tracker, "FL_READ_VERSION$", {"KTVR-x"});
    sim::Plug(tracker);
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(view.status.text, QStringLiteral("Ошибка чтения версии прошивки"));
    EXPECT_EQ(link.FirmwareVersion, 307u);
}

}  // namespace
