// The 1-Wire steps against a scripted tracker: the searches, the temperature reads, the iButton
// announcements, the slots' display and the configuration read.
#include "groups/onewire/onewire_steps.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <array>
#include <vector>

#include "device/tracker_port.h"
#include "groups/onewire/onewire_reply.h"
#include "poll/poll_run.h"
#include "poll/poll_state.h"
#include "support/config_frame.h"
#include "support/qt_printers.h"
#include "support/recording_screen.h"
#include "support/scripted_port.h"
#include "support/test_clocks.h"

namespace {

// The form a search lists: eight hex bytes joined by colons and ending with a semicolon; the first
// byte is 0x28, which is family 40 in decimal.
const std::string kSensor = "28:FF:4C:60:91:16:04:3E;";
// The temperature request carries the same bytes in the listed order, with no colons.
const std::string kSensorTemp = "1WIRE_READ_TEMP_28FF4C609116043E;";
// Slots show the bytes in reverse order: 28 FF … 3E is shown as 3E … FF28.
const QString kSensorShown = QStringLiteral("3E041691604CFF28");
const std::string kKey = "01:85:1F:09:F0:8C:F4:46;";

class OneWireSteps : public ::testing::Test {
  protected:
    // The family goes into the command in decimal: 40 sends "1WIRE_SEARCH_40" and 1 sends
    // "1WIRE_SEARCH_1".
    bool Search(int family) { return RequestOneWire(run, family); }
    // A search and, when it took a reply, its display: as the poll cycle runs them.
    void Cycle(int family) {
        // A search that took no reply is never followed by its display, so stale records are only
        // shown after a successful search.
        if (Search(family)) family == 1 ? ShowIButtons(run) : ShowOwTemps(run);
    }

    // The clock starts at 100000 and stays there unless a test moves it, so the records' SeenAt
    // can be checked exactly.
    ManualClock clock{100000};
    ScriptedPort port{clock};
    PollState state;
    RecordingScreen screen;
    // This counts the routines handed to the run's callable, so a test can tell whether a step
    // passed its work through it once or not at all.
    int synchronized = 0;
    // After what it refers to.
    PollRun run{port, state, screen, clock, [this](const std::function<void()>& routine) {
                    ++synchronized;
                    routine();
                }};
};

TEST_F(OneWireSteps, AddressReplyMakesOneRecordAndReadsItsTemperature) {
    // Answers are matched on the start of the command, so "1WIRE_READ_TEMP_" below answers any
    // sensor's temperature request.
    port.Answer("1WIRE_SEARCH_40", {"1WARE_ADDR:" + kSensor});
    port.Answer("1WIRE_READ_TEMP_", {"1WARE_TEMP:1264;"});
    ASSERT_TRUE(Search(40));
    EXPECT_EQ(port.Commands(), (std::vector<std::string>{"1WIRE_SEARCH_40", kSensorTemp}));
    // CommandText holds the last command sent, here the temperature request and not the search.
    EXPECT_EQ(state.CommandText, kSensorTemp);
    ASSERT_EQ(state.OwDevices.size(), 1u);
    const TOWDevice& device = state.OwDevices[0];
    EXPECT_EQ(device.Address, "28FF4C609116043E");
    EXPECT_EQ(device.ShownAddress, kSensorShown.toStdString());
    EXPECT_EQ(device.Family, 40);
    EXPECT_EQ(device.Reading, 1264);
    EXPECT_TRUE(device.Fresh);
    // SeenAt is the clock time of the search, 100000, because the clock was not moved.
    EXPECT_EQ(device.SeenAt, 100000u);
}

TEST_F(OneWireSteps, TemperatureIsReadTwoMillisecondsAfterItsRequest) {
    port.Answer("1WIRE_SEARCH_40", {"1WARE_ADDR:" + kSensor});
    port.Answer("1WIRE_READ_TEMP_", {"1WARE_TEMP:1264;"});
    ASSERT_TRUE(Search(40));
    ASSERT_EQ(port.sent.size(), 2u);
    ASSERT_EQ(port.readsAt.size(), 2u);
    // readsAt records when each reply was read; the temperature reply must be read no sooner than
    // 2 ms after its request was sent.
    EXPECT_GE(port.readsAt[1] - port.sent[1].at, 2u);
}

TEST_F(OneWireSteps, TemperatureSearchPaintsTheIndicatorsRedOnTheWindowsThreadWhateverTheReply) {
    // With no answer scripted the search fails, yet its one routine still paints the eight
    // indicators, starting at shOWPoll1, and lights none of them.
    ASSERT_FALSE(Search(40));  // silence
    EXPECT_EQ(synchronized, 1);
    ASSERT_EQ(screen.painted.size(), 8);
    EXPECT_EQ(screen.painted.front(), QStringLiteral("shOWPoll1"));
    EXPECT_TRUE(screen.lit.empty());

    port.Answer("1WIRE_SEARCH_1", {"1WARE_ADDR:" + kKey});
    ASSERT_TRUE(Search(1));
    // The count stays at eight because the family-1 search adds no painting of its own.
    EXPECT_EQ(screen.painted.size(), 8) << "the key search paints nothing";
}

TEST_F(OneWireSteps, ReplyWithoutTheAddressPrefixIsRefused) {
    // In order: the prefix without its colon, the other spelling "1WIRE_ADDR:", and a temperature
    // reply.
    for (const char* reply : {"1WARE_ADDR", "1WIRE_ADDR:28:FF:4C:60:91:16:04:3E;", "1WARE_TEMP:1264;"}) {
        port.Answer("1WIRE_SEARCH_40", {reply});
        EXPECT_FALSE(Search(40)) << reply;
    }
    EXPECT_TRUE(state.OwDevices.empty());
    // The three commands are the three searches alone.
    EXPECT_EQ(port.Commands().size(), 3u) << "no temperature asked for";
}

// The address reply is text up to a zero byte: an address after one is neither recorded nor asked for its
// temperature.
TEST_F(OneWireSteps, NothingAfterAZeroByteOfTheAddressReplyIsFound) {
    port.Answer("1WIRE_SEARCH_40",
                {"1WARE_ADDR:" + kSensor + std::string(1, '\0') + ";28:01:02:03:04:05:06:07;"});
    port.Answer("1WIRE_READ_TEMP_", {"1WARE_TEMP:1264;"});
    ASSERT_TRUE(Search(40));
    ASSERT_EQ(state.OwDevices.size(), 1u);
    EXPECT_EQ(state.OwDevices[0].Address, "28FF4C609116043E");
    // The sensor after the zero byte gets no temperature request, so only the first one is sent.
    EXPECT_EQ(port.Commands(), (std::vector<std::string>{"1WIRE_SEARCH_40", kSensorTemp}));
}

TEST_F(OneWireSteps, BarePrefixSucceedsAndShowsEverySensorFoundEarlierWithoutReading) {
    // Putting the sensor's shown address into slot 2's field makes slot 2 the slot that displays
    // it.
    screen.texts[QStringLiteral("edOWTempAddr2")] = kSensorShown;
    // The second reply is the bare prefix: the search succeeds but lists no address, so no
    // temperature is read.
    port.Answer("1WIRE_SEARCH_40", {"1WARE_ADDR:" + kSensor, "1WARE_ADDR:"});
    port.Answer("1WIRE_READ_TEMP_", {"1WARE_TEMP:1264;"});
    Cycle(40);
    // The reading 1264 shows as 1264 / 16 − 55 = 79 − 55 = 24 degrees.
    EXPECT_EQ(screen.Text("lblOWTemp2"), QStringLiteral("Темп.: 24 °"));
    EXPECT_EQ(screen.Colour("lblOWTemp2"), TextColour::Normal);
    // Cleared so that the count below comes from the second display alone.
    screen.lit.clear();

    Cycle(40);
    EXPECT_EQ(screen.Text("lblOWTemp2"), QStringLiteral("Темп.: ?? °"));
    EXPECT_EQ(screen.Colour("lblOWTemp2"), TextColour::Red);
    // All eight indicators are lit even though no sensor had a fresh reading.
    EXPECT_EQ(screen.lit.size(), 8);
    EXPECT_EQ(state.OwDevices.size(), 1u) << "the sensor keeps its record";
}

TEST_F(OneWireSteps, NoReadingKeepsTheOldOneWithoutFresh) {
    port.Answer("1WIRE_SEARCH_40", {"1WARE_ADDR:" + kSensor});
    // Zero, no number, too short (10 bytes), silence.
    port.Answer("1WIRE_READ_TEMP_", {"1WARE_TEMP:1264;", "1WARE_TEMP:0;", "1WARE_TEMP:x;", "1WARE_TEMP", ""});
    Cycle(40);
    for (int i = 0; i < 4; ++i) {
        Cycle(40);
        ASSERT_EQ(state.OwDevices.size(), 1u);
        // The record keeps 1264 from the first cycle while the slot shows question marks in red,
        // because the reading is not fresh.
        EXPECT_EQ(state.OwDevices[0].Reading, 1264) << i;
        EXPECT_EQ(screen.Text("lblOWTemp1"), QStringLiteral("Темп.: ?? °")) << i;
        EXPECT_EQ(screen.Colour("lblOWTemp1"), TextColour::Red) << i << ": the slot it took is its own now";
    }
}

TEST_F(OneWireSteps, FirstFoundSensorWithoutReadingNeverShowsATemperature) {
    screen.texts[QStringLiteral("edOWTempAddr3")] = kSensorShown;
    port.Answer("1WIRE_SEARCH_40", {"1WARE_ADDR:" + kSensor});
    Cycle(40);  // the temperature request gets no reply
    EXPECT_EQ(screen.Text("lblOWTemp3"), QStringLiteral("Темп.: ?? °"));
    EXPECT_EQ(screen.Colour("lblOWTemp3"), TextColour::Red);
}

TEST_F(OneWireSteps, KeyKeptOnTheReaderIsAnnouncedAgainOnlyAfterFiveSeconds) {
    port.Answer("1WIRE_SEARCH_1", {"1WARE_ADDR:" + kKey});
    const QString line = QStringLiteral("Считан iButton: 01851F09F08CF446");
    // The key's line keeps the bytes in the listed order, unlike the reversed form the temperature
    // slots show.
    Cycle(1);
    EXPECT_EQ(screen.memo.value("mIbutton"), QStringList{line});
    // At exactly 5000 ms no line is added; one more millisecond, 5001 ms, adds it, so the test is
    // strictly more than 5 s.
    clock.Advance(5000);
    Cycle(1);
    EXPECT_EQ(screen.memo.value("mIbutton").size(), 1) << "5000 ms is not more than 5 s";
    clock.Advance(1);
    Cycle(1);
    EXPECT_EQ(screen.memo.value("mIbutton"), (QStringList{line, line}));
    EXPECT_EQ(state.OwDevices.size(), 1u);
    // Showing the keys clears Fresh on the key's one record, which is reused on each cycle and not
    // duplicated.
    EXPECT_FALSE(state.OwDevices[0].Fresh);
    EXPECT_TRUE(screen.lit.empty()) << "the key display lights nothing";
}

TEST_F(OneWireSteps, KeyLiftedAndPutBackWithinFiveSecondsAddsNoLine) {
    // The middle reply is the bare prefix, so the key is absent for one search; the whole span is
    // 2000 + 2000 = 4000 ms, under 5 s.
    port.Answer("1WIRE_SEARCH_1", {"1WARE_ADDR:" + kKey, "1WARE_ADDR:", "1WARE_ADDR:" + kKey});
    Cycle(1);
    clock.Advance(2000);
    Cycle(1);  // lifted
    clock.Advance(2000);
    Cycle(1);  // back
    EXPECT_EQ(screen.memo.value("mIbutton").size(), 1);
}

TEST_F(OneWireSteps, TemperatureDisplayClearsFreshOfEveryRecordAndAKeyKeepsItsFamily) {
    // The key's record is made by the key search; a temperature search that lists it too reads its
    // temperature but leaves it a key.
    port.Answer("1WIRE_SEARCH_1", {"1WARE_ADDR:" + kKey});
    // One reply lists both the key and the sensor, back to back.
    port.Answer("1WIRE_SEARCH_40", {"1WARE_ADDR:" + kKey + kSensor});
    port.Answer("1WIRE_READ_TEMP_", {"1WARE_TEMP:1264;"});
    ASSERT_TRUE(Search(1));
    ASSERT_TRUE(Search(40));
    ASSERT_EQ(state.OwDevices.size(), 2u);
    // The key's record comes first because the key search made it; it takes the reading 1264 but
    // keeps family 1.
    EXPECT_EQ(state.OwDevices[0].Family, 1);
    EXPECT_EQ(state.OwDevices[0].Reading, 1264);
    ShowOwTemps(run);
    // Fresh is cleared on every record, including the key's.
    for (const TOWDevice& device : state.OwDevices) EXPECT_FALSE(device.Fresh) << device.Address;
    EXPECT_EQ(screen.Text("edOWTempAddr1"), kSensorShown) << "only the sensor takes a slot";
    EXPECT_EQ(screen.Text("edOWTempAddr2"), QString());
}

// The list of devices found holds 64: a garbled address is a device of its own, and records are not removed
// otherwise.
class OneWireDeviceBound : public OneWireSteps {
  protected:
    // Every temperature request in these tests is answered with 1264.
    void SetUp() override { port.Answer("1WIRE_READ_TEMP_", {"1WARE_TEMP:1264;"}); }

    // Device n of a family as a search lists it, and as its record holds it.
    static std::string Entry(int family, int n) {
        // Entry(40, 300): 300 >> 8 = 1 and 300 & 0xFF = 44, which gives
        // "28:00:00:00:00:00:01:2C;".
        return QString::asprintf("%02X:00:00:00:00:00:%02X:%02X;", family, n >> 8, n & 0xFF).toStdString();
    }
    static std::string Address(int family, int n) {
        // The same bytes in the same order without colons, as Address holds it.
        return QString::asprintf("%02X0000000000%02X%02X", family, n >> 8, n & 0xFF).toStdString();
    }
    // A search of family that lists the devices numbered (at most 41: what a reply holds).
    void SearchFor(int family, const std::vector<int>& numbers, const std::string& more = {}) {
        // The extra text goes in front of the numbered entries.
        std::string reply = "1WARE_ADDR:" + more;
        for (int n : numbers) reply += Entry(family, n);
        port.Answer(OwSearchCommand(family), {reply});
        ASSERT_TRUE(Search(family));
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> numbers;
        for (int n = first; n <= last; ++n) numbers.push_back(n);
        return numbers;
    }
    bool Known(const std::string& address) const {
        return std::any_of(state.OwDevices.begin(), state.OwDevices.end(),
                           [&](const TOWDevice& device) { return device.Address == address; });
    }
};

TEST_F(OneWireDeviceBound, KeysOffTheReaderGoFirstTheOldestFirst) {
    // Two keys, then 40 and 22 sensors: 2 + 40 + 22 = 64, so the list is full.
    SearchFor(1, {1, 2});
    SearchFor(40, Range(1, 40));
    SearchFor(40, Range(41, 62));
    ASSERT_EQ(state.OwDevices.size(), 64u);

    // The list is full when key 3 arrives: key 1, absent from this search, is removed, the others
    // close up in order, and key 3 goes to the back.
    SearchFor(1, {2, 3});  // key 1 lifted, key 3 put on
    ASSERT_EQ(state.OwDevices.size(), 64u);
    EXPECT_FALSE(Known(Address(1, 1)));
    EXPECT_EQ(state.OwDevices.front().Address, Address(1, 2)) << "the others keep their order";
    EXPECT_EQ(state.OwDevices.back().Address, Address(1, 3));

    // The list is full again: key 2, the older key, goes instead of any of the 62 sensors this
    // search did not list, while key 3 stays.
    SearchFor(40, {63});
    ASSERT_EQ(state.OwDevices.size(), 64u);
    EXPECT_FALSE(Known(Address(1, 2))) << "a key before any sensor";
    EXPECT_TRUE(Known(Address(1, 3)));
    for (int n = 1; n <= 63; ++n) EXPECT_TRUE(Known(Address(0x28, n))) << n;
}

TEST_F(OneWireDeviceBound, WithSixtyFourSensorsTheOldestTheSearchDidNotListGoes) {
    // 40 + 24 = 64 sensors fill the list.
    SearchFor(40, Range(1, 40));
    SearchFor(40, Range(41, 64));
    ASSERT_EQ(state.OwDevices.size(), 64u);

    // Sensor 1, listed again, is kept and fresh; sensor 2, the oldest that was not listed, makes
    // room for sensor 65 at the back.
    SearchFor(40, {1, 65});
    ASSERT_EQ(state.OwDevices.size(), 64u);
    EXPECT_FALSE(Known(Address(0x28, 2)));
    EXPECT_EQ(state.OwDevices.front().Address, Address(0x28, 1)) << "on the bus: kept";
    EXPECT_TRUE(state.OwDevices.front().Fresh);
    EXPECT_EQ(state.OwDevices.back().Address, Address(0x28, 65));
}

// A real sensor on a bus that garbles ten addresses in every search: the list stays at 64, and the sensor
// keeps its record and shows its temperature after every search.
TEST_F(OneWireDeviceBound, GarbledAddressesNeverPushOutASensorOnTheBus) {
    screen.texts[QStringLiteral("edOWTempAddr1")] = kSensorShown;
    for (int search = 0; search < 30; ++search) {
        // Each search lists the real sensor first and then ten new addresses, 1000 + 10·search up
        // to 1009 + 10·search; over 30 searches these are 300 addresses.
        SearchFor(40, Range(1000 + 10 * search, 1009 + 10 * search), kSensor);
        ASSERT_LE(state.OwDevices.size(), 64u) << "search " << search;
        EXPECT_TRUE(Known("28FF4C609116043E")) << "search " << search;
        ShowOwTemps(run);
        EXPECT_EQ(screen.Text("lblOWTemp1"), QStringLiteral("Темп.: 24 °")) << "search " << search;
        EXPECT_EQ(screen.Colour("lblOWTemp1"), TextColour::Normal) << "search " << search;
    }
    // One sensor plus 300 other addresses is far more than 64, so the list ends full, at 64.
    EXPECT_EQ(state.OwDevices.size(), 64u);
}

TEST_F(OneWireSteps, ConfigurationIsReadAndShownOnTheWindowsThread) {
    // A zeroed record of the full size.
    std::array<std::uint8_t, kOwConfigRecordSize> record{};
    record[0] = 4;  // slot 1
    const std::array<std::uint8_t, 8> address = {0x28, 0xFF, 0x4C, 0x60, 0x91, 0x16, 0x04, 0x3E};
    // With byte 0 set and the address at offset 12, slot 1 shows this address, reversed.
    std::copy(address.begin(), address.end(), record.begin() + 12);
    // A byte far into the record; the comparison of the whole record below shows that it comes
    // through unchanged.
    record[475] = 0xAB;
    // ConfigFrame wraps the record into the reply the HDRV request gets.
    port.Answer("HDRV", {ConfigFrame(record)});
    // This temperature is already on screen, and showing the configuration replaces it with "--
    // °".
    screen.texts[QStringLiteral("lblOWTemp1")] = QStringLiteral("Темп.: 7 °");

    ASSERT_TRUE(ReadOwConfig(run));
    EXPECT_EQ(state.OwConfigRecord, record);
    // The display is made in a single routine passed through the run's callable.
    EXPECT_EQ(synchronized, 1);
    EXPECT_EQ(screen.Text("edOWTempAddr1"), kSensorShown);
    EXPECT_EQ(screen.Text("lblOWTempNum1"), QStringLiteral("Д1"));
    EXPECT_EQ(screen.Text("lblOWTemp1"), QStringLiteral("Темп.: -- °"));
    EXPECT_EQ(screen.Text("lblOWTempNum2"), QStringLiteral("Д??"));
}

TEST_F(OneWireSteps, FailedConfigurationReadShowsNothing) {
    std::array<std::uint8_t, kOwConfigRecordSize> record{};
    std::string frame = ConfigFrame(record);
    frame[100] ^= 1;  // the checksum no longer holds
    port.Answer("HDRV", {frame});
    // A marker value: it would be overwritten if the failed read stored anything.
    state.OwConfigRecord[0] = 0x55;
    EXPECT_FALSE(ReadOwConfig(run));
    EXPECT_EQ(state.OwConfigRecord[0], 0x55);
    // Nothing is passed to the callable and nothing is shown.
    EXPECT_EQ(synchronized, 0);
    EXPECT_EQ(screen.shown, 0);
}

}  // namespace
