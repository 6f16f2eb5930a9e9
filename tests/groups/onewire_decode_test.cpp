// The 1-Wire replies, the configuration record and what the slots and the memo show, without a window.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "groups/onewire/onewire_config.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_names.h"
#include "groups/onewire/onewire_reply.h"
#include "support/qt_printers.h"
#include "view_lookup.h"

namespace {

using onewire::Address;
using onewire::Number;
using onewire::Temperature;

// address lists the bytes in reply order as two upper-case hex digits each; shown lists the same
// bytes last to first, so 28…3E becomes 3E…28.
struct AddressCase {
    const char* name;
    const char* text;
    const char* address;  // nullptr: does not convert
    const char* shown;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class OwAddressParse : public ::testing::TestWithParam<AddressCase> {};

// When no address is expected, only the empty optional is checked.
TEST_P(OwAddressParse, EightBytesOrNone) {
    const AddressCase& c = GetParam();
    const std::optional<OwAddress> parsed = ParseOwAddress(c.text);
    if (!c.address) {
        EXPECT_FALSE(parsed.has_value());
        return;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->address, c.address);
    EXPECT_EQ(parsed->shown, c.shown);
}

// One-digit bytes are zero-padded and upper-cased, and a space before a byte is accepted. Seven
// bytes, a three-digit byte, a negative byte, non-hex digits or empty text give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwAddressParse,
    ::testing::Values(
        AddressCase{"Listed", "28:FF:4C:60:91:16:04:3E;", "28FF4C609116043E", "3E041691604CFF28"},
        AddressCase{"NoSemicolon", "28:FF:4C:60:91:16:04:3E", "28FF4C609116043E", "3E041691604CFF28"},
        AddressCase{"OneDigitBytesAndLowerCase", "1:a:4c:0:9:16:4:3e;", "010A4C000916043E",
                    "3E041609004C0A01"},
        AddressCase{"LeadingSpaceOfAByte", "28: FF:4C:60:91:16:04:3E;", "28FF4C609116043E",
                    "3E041691604CFF28"},
        AddressCase{"SevenBytes", "28:FF:4C:60:91:16:04;3E", nullptr, nullptr},
        AddressCase{"ThreeDigitsSplitTheByte", "28:FFF:4C:60:91:16:04:3E;", nullptr, nullptr},
        AddressCase{"NegativeByte", "28:-1:4C:60:91:16:04:3E;", nullptr, nullptr},
        AddressCase{"NoHexDigit", "28:FF:4C:60:91:16:04:XY;", nullptr, nullptr},
        AddressCase{"Empty", "", nullptr, nullptr}));

// One list reply and the addresses expected from it in order, duplicates kept.
struct ListCase {
    const char* name;
    std::string text;  // after "1WARE_ADDR:"
    std::vector<std::string> addresses;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class OwAddressList : public ::testing::TestWithParam<ListCase> {};

// Only each entry's address field is compared, in the order the parser returns them.
TEST_P(OwAddressList, ConvertsEachEntryWholeOrSkipsItToItsSemicolon) {
    std::vector<std::string> addresses;
    for (const OwAddress& address : ParseOwAddressList(GetParam().text)) addresses.push_back(address.address);
    EXPECT_EQ(addresses, GetParam().addresses);
}

// Each entry is 24 characters. After the first, "1:2:3:4:5:6:7:8;" leaves exactly sixteen, which
// are not read, while one more space makes seventeen and it is read. Text with no semicolon has
// nothing to skip to, so the walk ends. In the zero-byte cases the explicit lengths, 50 and 45,
// keep the \0 in the string; the parser stops there, and in the second case that leaves sixteen
// characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwAddressList,
    ::testing::Values(ListCase{"None", "", {}},
                      ListCase{"Two",
                               "28:FF:4C:60:91:16:04:3E;28:01:02:03:04:05:06:07;",
                               {"28FF4C609116043E", "2801020304050607"}},
                      ListCase{"ShortEntryIsNotHalfUsed",
                               "01:02:03:04:05:06:07;28:FF:4C:60:91:16:04:3E;",
                               {"28FF4C609116043E"}},
                      ListCase{"GarbledEntryBetween",
                               "28:01:02:03:04:05:06:07;zz:zz:zz:zz:zz:zz:zz:zz;28:0A:0B:0C:0D:0E:0F:10;",
                               {"2801020304050607", "280A0B0C0D0E0F10"}},
                      ListCase{"LastWithoutSemicolon",
                               "28:01:02:03:04:05:06:07;28:0A:0B:0C:0D:0E:0F:10",
                               {"2801020304050607", "280A0B0C0D0E0F10"}},
                      ListCase{"GarbageWithoutSemicolonEndsTheWalk", "this is not an address at all", {}},
                      ListCase{"SixteenCharactersLeftAreNotLookedAt",
                               "28:01:02:03:04:05:06:07;1:2:3:4:5:6:7:8;",
                               {"2801020304050607"}},
                      ListCase{"SeventeenAre",
                               "28:01:02:03:04:05:06:07;1:2:3:4:5:6:7:8; ",
                               {"2801020304050607", "0102030405060708"}},
                      ListCase{"SameDeviceTwice",
                               "28:01:02:03:04:05:06:07;28:01:02:03:04:05:06:07;",
                               {"2801020304050607", "2801020304050607"}},
                      // The reply is text: a zero byte ends it, whatever follows.
                      ListCase{"ZeroByteEndsTheText",
                               std::string("28:01:02:03:04:05:06:07;\0;28:0A:0B:0C:0D:0E:0F:10;", 50),
                               {"2801020304050607"}},
                      ListCase{"ZeroByteLeavesSixteenCharacters",
                               std::string("28:01:02:03:04:05:06:07;1:2:3:4:5:6:7:8;\0    ", 45),
                               {"2801020304050607"}}));

struct TemperatureCase {
    const char* reply;
    std::optional<std::int32_t> reading;
};

class OwTemperatureParse : public ::testing::TestWithParam<TemperatureCase> {};

// The reply holds one signed decimal after the prefix, with an optional semicolon. A missing
// number or another prefix gives nothing, and an out-of-range value clamps to INT_MAX.
TEST_P(OwTemperatureParse, OneSignedDecimal) {
    EXPECT_EQ(ParseOwTemperature(GetParam().reply), GetParam().reading) << GetParam().reply;
}

INSTANTIATE_TEST_SUITE_P(Cases, OwTemperatureParse,
                         ::testing::Values(TemperatureCase{"1WARE_TEMP:1264;", 1264},
                                           TemperatureCase{"1WARE_TEMP:-40", -40},
                                           TemperatureCase{"1WARE_TEMP:0;", 0},
                                           TemperatureCase{"1WARE_TEMP:", std::nullopt},
                                           TemperatureCase{"1WARE_ADDR:1264;", std::nullopt},
                                           TemperatureCase{"1WARE_TEMP:99999999999;", INT_MAX}));

struct DegreesCase {
    std::int32_t reading;
    std::int32_t degrees;
};

class OwDegreesTable : public ::testing::TestWithParam<DegreesCase> {};

// The reading is divided by 16 with truncation toward zero, then 55 is subtracted. So 1264 gives
// 79 - 55 = 24, 872 gives 54 - 55 = -1, both 15 and -15 give 0 - 55 = -55, and -17 gives -1 - 55 =
// -56.
TEST_P(OwDegreesTable, SixteenthsLessFiftyFiveTruncatedTowardZero) {
    EXPECT_EQ(OwDegrees(GetParam().reading), GetParam().degrees) << GetParam().reading;
}

INSTANTIATE_TEST_SUITE_P(Cases, OwDegreesTable,
                         ::testing::Values(DegreesCase{1264, 24}, DegreesCase{880, 0}, DegreesCase{872, -1},
                                           DegreesCase{15, -55}, DegreesCase{-15, -55}, DegreesCase{-17, -56},
                                           DegreesCase{INT_MIN, INT_MIN / 16 - 55}));

// The search number is written in decimal with no terminator, while the temperature command
// appends the address and a semicolon.
TEST(OwCommands, SearchAndTemperatureCommands) {
    EXPECT_EQ(OwSearchCommand(1), "1WIRE_SEARCH_1");
    EXPECT_EQ(OwSearchCommand(40), "1WIRE_SEARCH_40");
    EXPECT_EQ(OwTemperatureCommand("28FF4C609116043E"), "1WIRE_READ_TEMP_28FF4C609116043E;");
}

// A record with the flag word and slot addresses given (each slot's bytes 0x10 * slot + 0..7).
std::vector<std::uint8_t> Record(std::uint32_t flags) {
    std::vector<std::uint8_t> record(kOwConfigLength, 0);
    for (int i = 0; i < 4; ++i)
        record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(flags >> (8 * i));
    for (int slot = 1; slot <= 8; ++slot) {
        for (int b = 0; b < 8; ++b)
            record[static_cast<std::size_t>(12 + 8 * (slot - 1) + b)] =
                static_cast<std::uint8_t>(0x10 * slot + b);
    }
    return record;
}

// The slot's bytes from last to first as two upper-case hex digits each; slot 1 gives
// "1716151413121110".
QString ShownOfSlot(int slot) {
    QString text;
    for (int b = 7; b >= 0; --b)
        text += QStringLiteral("%1").arg(0x10 * slot + b, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

// Flag word 4 sets only bit 2, which is slot 1. Every other slot shows the placeholder number and
// an empty address, every temperature shows the dash placeholder, and nothing is lit.
TEST(OwConfig, FlagWordFourConfiguresSlotOneOnly) {
    const DecodedView view = OwConfigView(Record(4));
    EXPECT_EQ(TextOf(view, Number(1)), QStringLiteral("Д1"));
    EXPECT_EQ(TextOf(view, Address(1)), QStringLiteral("1716151413121110"));
    for (int n = 2; n <= 8; ++n) {
        EXPECT_EQ(TextOf(view, Number(n)), QStringLiteral("Д??")) << n;
        EXPECT_EQ(TextOf(view, Address(n)), QString()) << n;
    }
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(TextOf(view, Temperature(n)), QStringLiteral("Темп.: -- °"));
    EXPECT_TRUE(view.lit.empty());
}

// Slot n is bit n + 1. 0xFFFFFC03 sets bits 0, 1 and 10 to 31 but clears 2 to 9, so no slot is
// configured; 0x3FC sets exactly bits 2 to 9, so all eight are.
TEST(OwConfig, BitsTwoToNineAreTheSlotsAndNothingElseCounts) {
    // Bits 0, 1 and 10 up are not slots; bit 9 (slot 8) lies in the second byte.
    const DecodedView none = OwConfigView(Record(0xFFFFFC03u));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(TextOf(none, Number(n)), QStringLiteral("Д??")) << n;

    const DecodedView all = OwConfigView(Record(0x3FCu));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(TextOf(all, Number(n)), QStringLiteral("Д%1").arg(n));
        EXPECT_EQ(TextOf(all, Address(n)), ShownOfSlot(n));
    }
    const DecodedView eighth = OwConfigView(Record(1u << 9));
    EXPECT_EQ(TextOf(eighth, Number(8)), QStringLiteral("Д8"));
    EXPECT_EQ(TextOf(eighth, Number(7)), QStringLiteral("Д??"));
}

// Two bytes cannot hold the flag word, so slot 1 is not configured. In 20 bytes of 0xFF, slot 1's
// address at bytes 12 to 19 reads fully while slot 2's does not fit and comes back empty.
TEST(OwConfig, ShortRecordConfiguresNothingItCannotHold) {
    const std::vector<std::uint8_t> record = {0xFC, 0x03};
    EXPECT_FALSE(OwSlotConfigured(record, 1));
    const std::vector<std::uint8_t> flagsOnly(20, 0xFF);  // slot 2's address would end at byte 28
    EXPECT_EQ(OwConfiguredAddress(flagsOnly, 1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(OwConfiguredAddress(flagsOnly, 2), "");
}

// The three addresses are written in shown order; Slots fills the listed 1-based slot edits and
// leaves the rest empty.
class OwTemps : public ::testing::Test {
  protected:
    static constexpr const char* kA = "3E041691604CFF28";
    static constexpr const char* kB = "070605040302012B";
    static constexpr const char* kC = "100F0E0D0C0B0A28";

    OwSlotAddresses Slots(std::initializer_list<std::pair<int, const char*>> filled) {
        OwSlotAddresses edits;
        for (const auto& [n, address] : filled)
            edits[static_cast<std::size_t>(n - 1)] = QString::fromLatin1(address);
        return edits;
    }
};

// Each reading is an address, a raw value and a flag. kA matches slot 3's edit and shows 24
// degrees. kB matches no edit, so it takes slot 1, the first empty one, and gets its address and
// temperature but no colour or number. Slots left unserved are absent from the view, yet all eight
// indicators are lit.
TEST_F(OwTemps, ConfiguredSensorInItsSlotUnconfiguredTakesTheFirstFreeSlot) {
    const DecodedView view = OwTempsView({{kB, 880, true}, {kA, 1264, true}}, Slots({{3, kA}}));
    EXPECT_EQ(TextOf(view, Temperature(3)), QStringLiteral("Темп.: 24 °"));
    EXPECT_EQ(ColourOf(view, Temperature(3)), TextColour::Normal);
    EXPECT_EQ(TextOf(view, Address(1)), QString::fromLatin1(kB));
    EXPECT_EQ(TextOf(view, Temperature(1)), QStringLiteral("Темп.: 0 °"));
    EXPECT_EQ(ColourOf(view, Temperature(1)), std::nullopt) << "a taken slot keeps its colour";
    EXPECT_EQ(TextOf(view, Number(1)), std::nullopt) << "and its number";
    for (int n : {2, 4, 5, 6, 7, 8}) EXPECT_EQ(ControlOf(view, Temperature(n)), nullptr) << n;
    ASSERT_EQ(view.lit.size(), 8u);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(view.lit[static_cast<std::size_t>(n - 1)], onewire::Indicator(n));
}

// A raw 0 flagged true and a raw 1264 flagged false both show question marks in red.
TEST_F(OwTemps, NoFreshReadingShowsQuestionMarksInRed) {
    const DecodedView view = OwTempsView({{kA, 0, true}, {kB, 1264, false}}, Slots({{1, kA}, {2, kB}}));
    for (int n : {1, 2}) {
        EXPECT_EQ(TextOf(view, Temperature(n)), QStringLiteral("Темп.: ?? °")) << n;
        EXPECT_EQ(ColourOf(view, Temperature(n)), TextColour::Red) << n;
    }
}

// Every slot whose edit holds the address gets the temperature, and a matched sensor leaves the
// free slot 1 untouched.
TEST_F(OwTemps, EverySlotWithTheAddressIsServed) {
    const DecodedView view = OwTempsView({{kA, 1264, true}}, Slots({{2, kA}, {6, kA}}));
    EXPECT_EQ(TextOf(view, Temperature(2)), QStringLiteral("Темп.: 24 °"));
    EXPECT_EQ(TextOf(view, Temperature(6)), QStringLiteral("Темп.: 24 °"));
    EXPECT_EQ(TextOf(view, Address(1)), std::nullopt) << "a matched sensor takes no free slot";
}

// With only slot 5 free, kB takes it and kC is dropped, leaving just slot 5's address and
// temperature. With every slot empty, the sensors fill slots 1 and 2 in reading order.
TEST_F(OwTemps, SensorsTakeFreeSlotsInTurnAndTheRestAreNotShown) {
    OwSlotAddresses edits;
    for (int n = 1; n <= 8; ++n) edits[static_cast<std::size_t>(n - 1)] = QStringLiteral("X%1").arg(n);
    edits[4] = QString();  // only slot 5 is free
    const DecodedView view = OwTempsView({{kB, 1264, true}, {kC, 1264, true}}, edits);
    EXPECT_EQ(TextOf(view, Address(5)), QString::fromLatin1(kB));
    EXPECT_EQ(view.controls.size(), 2u) << "the second sensor finds no free slot";

    const DecodedView two = OwTempsView({{kB, 1264, true}, {kC, 1264, true}}, Slots({}));
    EXPECT_EQ(TextOf(two, Address(1)), QString::fromLatin1(kB));
    EXPECT_EQ(TextOf(two, Address(2)), QString::fromLatin1(kC));
}

// Each iButton key becomes one line in the mIbutton memo and lights nothing. The slot blank sets
// only that slot's temperature. The search start paints all eight poll indicators red, with index
// 5 belonging to slot 6.
TEST(OwViews, IButtonLinesSlotBlankAndSearchStart) {
    const DecodedView keys = IButtonsView({"01851F09F08CF446", "0100000000000001"});
    ASSERT_EQ(keys.memoLines.size(), 2u);
    EXPECT_EQ(keys.memoLines[0].memo, QStringLiteral("mIbutton"));
    EXPECT_EQ(keys.memoLines[0].line, QStringLiteral("Считан iButton: 01851F09F08CF446"));
    EXPECT_EQ(keys.memoLines[1].line, QStringLiteral("Считан iButton: 0100000000000001"));
    EXPECT_TRUE(keys.lit.empty());

    const DecodedView blank = OwSlotBlankView(6);
    ASSERT_EQ(blank.controls.size(), 1u);
    EXPECT_EQ(TextOf(blank, Temperature(6)), QStringLiteral("Темп.: -- °"));

    const DecodedView red = OwSearchStartView();
    EXPECT_TRUE(red.lit.empty());
    ASSERT_EQ(red.paintedRed.size(), 8u);
    EXPECT_EQ(red.paintedRed[5], QStringLiteral("shOWPoll6"));
}

}  // namespace
