/*
 * Tests the CAN decoder by building frames and passing them to DecodeCan together with the keys of
 * rows already in the three lists, then reading back the DecodedView. The view holds named
 * controls with text or a check state, list rows with their cells and an added flag, requested
 * sorts, cleared lists and the indicators lit. Helpers pack data bytes 1 to 8 into the frame's two
 * words and look up a control or a row by name. Tables check each field's scaling and its
 * not-available code, then the state boxes and the panel each group lights; later tests cover the
 * three lists, a sweep over every group and the reset view.
 */
#include "groups/can/can_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>

#include "groups/can/can_names.h"
#include "support/locale_guard.h"
#include "support/qt_printers.h"

namespace {

// A frame of identifier with data bytes 1..8.
CanFrame Frame(std::uint32_t identifier, std::array<std::uint8_t, 8> b) {
    // Bytes 1-4 go into dataA and bytes 5-8 into dataB, first byte lowest. For example, 0x20 and
    // 0x22 as bytes 3 and 4 give dataA 0x22200000.
    CanFrame f;
    f.identifier = identifier;
    for (int i = 0; i < 4; ++i) {
        f.dataA |= static_cast<std::uint32_t>(b[static_cast<std::size_t>(i)]) << (8 * i);
        f.dataB |= static_cast<std::uint32_t>(b[static_cast<std::size_t>(i + 4)]) << (8 * i);
    }
    return f;
}

CanFrame Words(std::uint32_t identifier, std::uint32_t dataA, std::uint32_t dataB) {
    // Sets the two words directly, for groups whose fields are whole 32-bit words.
    return CanFrame{identifier, dataA, dataB};
}

DecodedView Decode(std::initializer_list<CanFrame> frames, const CanListKeys& rows = {}) {
    // The frames are copied into a vector for DecodeCan. rows defaults to empty lists, so every
    // list row the decode makes counts as added.
    const std::vector<CanFrame> list(frames);
    return DecodeCan(list, rows);
}

const ControlView* Control(const DecodedView& view, const QString& name) {
    // Returns the first control with that name, or null when the decode did not touch it.
    for (const ControlView& control : view.controls) {
        if (control.name == name) return &control;
    }
    return nullptr;
}

QString TextOf(const DecodedView& view, const QString& name) {
    const ControlView* control = Control(view, name);
    // "<untouched>" stands for a control that is absent or has no text, so a missing field fails
    // showing that word rather than matching an expected "".
    return control && control->text ? *control->text : QStringLiteral("<untouched>");
}

std::optional<CheckState> CheckOf(const DecodedView& view, const QString& name) {
    const ControlView* control = Control(view, name);
    // Returns nullopt both when the control is absent and when it carries no check state.
    return control ? control->check : std::nullopt;
}

// One field of one frame and the text it shows.
struct TextCase {
    // This label is all PrintTo writes, so each parameterised case is named by it in test output.
    const char* what;
    CanFrame frame;
    QString control;
    QString text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.what;
}

class CanFieldText : public ::testing::TestWithParam<TextCase> {};

// Each case decodes one frame on its own, so the text comes from that frame only. Speed is byte 3
// as it stands: 0x3C shows 60, 0xFF shows "НД", and byte 2, even at 0x80, leaves it alone. The
// pedal is byte 2 times 0.4, so 100 gives 40,00 and 250 gives 100,00.
TEST_P(CanFieldText, ShowsTheDecodedValue) {
    // A Russian locale makes decimals use a comma, as in "40,00" and "1,000".
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    const TextCase& c = GetParam();
    EXPECT_EQ(TextOf(Decode({c.frame}), c.control), c.text);
}

// Engine speed is bytes 4 and 5 read as one little-endian number, divided by 8 with the remainder
// dropped. E0 15 is 0x15E0 = 5600, giving 700; FF FE is 65279, giving 8159; 07 00 gives 0. Byte 5
// at FF makes it "НД", but byte 4 at FF does not.
constexpr std::uint32_t kCcvs = 0x18FEF100, kEec2 = 0x0CF00300, kEec1 = 0x0CF00400, kEt1 = 0x18FEEE00,
                        kHours = 0x18FEE500, kVdhr = 0x18FEC100, kServ = 0x18FEC017, kLfc = 0x18FEE900,
                        kLfe = 0x18FEF200;
// Coolant and fuel temperature are bytes 1 and 2 minus 40, so 126 gives 86 and 16 gives -24. Oil
// is bytes 3-4 over 32 minus 273, rounded down: 0x2220 = 8736 gives 0, 0x221F gives -0.03 and so
// -1, and 0x00FF gives -265.03 and so -266.
constexpr std::uint8_t X = 0xFF;

// Hours are dataA times 0.05, so 0xFFFFFFFE gives 214748364,700. Distances are each word times 5
// and may pass 32 bits: 0x40000000 gives 5368709120. Service distance is bytes 2-3 minus 0x7D7F
// (32127), times 5, so 0 gives -160635. Total fuel is dataB halved, with 7 giving 3. Fuel rate is
// bytes 1-2 times 0.05, with 0x0100 giving 12,800. In each of these fields the all-ones case reads
// "НД".
INSTANTIATE_TEST_SUITE_P(
    Table, CanFieldText,
    ::testing::Values(
        TextCase{"CCVS speed 60", Frame(kCcvs, {0, 0, 0x3C, 0x11, X, X, X, X}), can::kSpeed, "60"},
        TextCase{"CCVS odd speed 61", Frame(kCcvs, {0, 0, 0x3D, 0, X, X, X, X}), can::kSpeed, "61"},
        TextCase{"CCVS speed 250", Frame(kCcvs, {0, 0, 0xFA, 0, X, X, X, X}), can::kSpeed, "250"},
        TextCase{"CCVS speed n/a", Frame(kCcvs, {0, 0, X, 0, X, X, X, X}), can::kSpeed, "НД"},
        TextCase{"CCVS from another source", Frame(0x18FEF117, {0, 0x80, 0x05, 0, X, X, X, X}), can::kSpeed,
                 "5"},
        TextCase{"EEC2 pedal 100 x 0.4", Frame(kEec2, {0, 100, 0x37, 0, X, X, X, X}), can::kAccel, "40,00"},
        TextCase{"EEC2 pedal 0", Frame(kEec2, {X, 0, X, X, X, X, X, X}), can::kAccel, "0,00"},
        TextCase{"EEC2 pedal 250", Frame(kEec2, {X, 250, X, X, X, X, X, X}), can::kAccel, "100,00"},
        TextCase{"EEC2 byte 3 plays no part", Frame(kEec2, {0, 1, X, 0, X, X, X, X}), can::kAccel, "0,40"},
        TextCase{"EEC2 pedal n/a", Frame(kEec2, {0, X, 0, 0, 0, 0, 0, 0}), can::kAccel, "НД"},
        TextCase{"EEC1 E0 15 is 700 rpm", Frame(kEec1, {0xF1, 0x7D, 0x7D, 0xE0, 0x15, 0, 0xF3, X}),
                 can::kEngineSpeed, "700"},
        TextCase{"EEC1 remainder dropped", Frame(kEec1, {0, 0, 0, 0x07, 0x00, 0, 0, 0}), can::kEngineSpeed,
                 "0"},
        TextCase{"EEC1 byte 4 FF is a value", Frame(kEec1, {0, 0, 0, X, 0x00, 0, 0, 0}), can::kEngineSpeed,
                 "31"},
        TextCase{"EEC1 largest", Frame(kEec1, {0, 0, 0, X, 0xFE, 0, 0, 0}), can::kEngineSpeed, "8159"},
        TextCase{"EEC1 byte 5 n/a", Frame(kEec1, {0, 0, 0, 0x00, X, 0, 0, 0}), can::kEngineSpeed, "НД"},
        TextCase{"ET1 coolant 86", Frame(kEt1, {126, X, X, X, X, X, X, X}), can::kCoolantTemperature, "86 °"},
        TextCase{"ET1 coolant below zero", Frame(kEt1, {10, X, X, X, X, X, X, X}), can::kCoolantTemperature,
                 "-30 °"},
        TextCase{"ET1 coolant lowest", Frame(kEt1, {0, X, X, X, X, X, X, X}), can::kCoolantTemperature,
                 "-40 °"},
        TextCase{"ET1 coolant n/a", Frame(kEt1, {X, 50, 0, 0, X, X, X, X}), can::kCoolantTemperature, "НД"},
        TextCase{"ET1 fuel below zero", Frame(kEt1, {X, 16, X, X, X, X, X, X}), can::kFuelTemperature,
                 "-24 °"},
        TextCase{"ET1 fuel zero", Frame(kEt1, {X, 40, X, X, X, X, X, X}), can::kFuelTemperature, "0 °"},
        TextCase{"ET1 fuel n/a", Frame(kEt1, {50, X, 0, 0, X, X, X, X}), can::kFuelTemperature, "НД"},
        TextCase{"ET1 oil 0 degrees (8736/32)", Frame(kEt1, {X, X, 0x20, 0x22, X, X, X, X}),
                 can::kOilTemperature, "0 °"},
        TextCase{"ET1 oil just below zero rounds down", Frame(kEt1, {X, X, 0x1F, 0x22, X, X, X, X}),
                 can::kOilTemperature, "-1 °"},
        TextCase{"ET1 oil 92 degrees", Frame(kEt1, {X, X, 0xA0, 0x2D, X, X, X, X}), can::kOilTemperature,
                 "92 °"},
        TextCase{"ET1 oil lowest", Frame(kEt1, {X, X, 0, 0, X, X, X, X}), can::kOilTemperature, "-273 °"},
        TextCase{"ET1 oil FF 00 is a value", Frame(kEt1, {X, X, X, 0x00, X, X, X, X}), can::kOilTemperature,
                 "-266 °"},
        TextCase{"ET1 oil n/a", Frame(kEt1, {50, 50, X, X, X, X, X, X}), can::kOilTemperature, "НД"},
        TextCase{"HOURS 20 x 0.05", Words(kHours, 20, 0), can::kEngineHours, "1,000"},
        TextCase{"HOURS 1", Words(kHours, 1, 0), can::kEngineHours, "0,050"},
        TextCase{"HOURS largest", Words(kHours, 0xFFFFFFFE, 0), can::kEngineHours, "214748364,700"},
        TextCase{"HOURS n/a", Words(kHours, 0xFFFFFFFF, 20), can::kEngineHours, "НД"},
        TextCase{"VDHR total 1000 x 5", Words(kVdhr, 1000, 0xFFFFFFFF), can::kTotalDistance, "5000"},
        TextCase{"VDHR day n/a", Words(kVdhr, 1000, 0xFFFFFFFF), can::kTripDistance, "НД"},
        TextCase{"VDHR total beyond 32 bits", Words(kVdhr, 0xFFFFFFFE, 0), can::kTotalDistance,
                 "21474836470"},
        TextCase{"VDHR day beyond 32 bits", Words(kVdhr, 0, 0x40000000), can::kTripDistance, "5368709120"},
        TextCase{"VDHR total n/a", Words(kVdhr, 0xFFFFFFFF, 7), can::kTotalDistance, "НД"},
        TextCase{"VDHR day 7", Words(kVdhr, 0xFFFFFFFF, 7), can::kTripDistance, "35"},
        TextCase{"SERV 0 is overdue", Frame(kServ, {1, 0, 0, X, X, X, X, X}), can::kServiceDistance,
                 "-160635"},
        TextCase{"SERV 7D7F is due now", Frame(kServ, {1, 0x7F, 0x7D, X, X, X, X, X}), can::kServiceDistance,
                 "0"},
        TextCase{"SERV largest", Frame(kServ, {1, 0xFE, X, X, X, X, X, X}), can::kServiceDistance, "167035"},
        TextCase{"SERV n/a", Frame(kServ, {0, X, X, 0, 0, 0, 0, 0}), can::kServiceDistance, "НД"},
        TextCase{"LFC 7 halved", Words(kLfc, 0xFFFFFFFF, 7), can::kTotalFuel, "3"},
        TextCase{"LFC largest", Words(kLfc, 0, 0xFFFFFFFE), can::kTotalFuel, "2147483647"},
        TextCase{"LFC n/a", Words(kLfc, 7, 0xFFFFFFFF), can::kTotalFuel, "НД"},
        TextCase{"LFE 100 x 0.05", Frame(kLfe, {0x64, 0x00, X, X, X, X, X, X}), can::kFuelRate, "5,000"},
        TextCase{"LFE 255", Frame(kLfe, {X, 0x00, X, X, X, X, X, X}), can::kFuelRate, "12,750"},
        TextCase{"LFE high byte", Frame(kLfe, {0x00, 0x01, X, X, X, X, X, X}), can::kFuelRate, "12,800"},
        TextCase{"LFE n/a", Frame(kLfe, {X, X, 0, 0, 0, 0, 0, 0}), can::kFuelRate, "НД"}));

TEST(CanFieldSeparator, FloatPatternsFollowTheSystemSeparator) {
    // In an English locale the same raw values give a point instead of a comma, so the separator
    // comes from the locale and not from a fixed format.
    LocaleGuard english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(TextOf(Decode({Frame(kEec2, {0, 100, 0, 0, X, X, X, X})}), can::kAccel), "40.00");
    EXPECT_EQ(TextOf(Decode({Frame(kLfe, {X, 0, X, X, X, X, X, X})}), can::kFuelRate), "12.750");
    EXPECT_EQ(TextOf(Decode({Words(kHours, 20, 0)}), can::kEngineHours), "1.000");
}

// The state boxes: byte 4 bits 1-2 cruise, 5-6 brake, 7-8 clutch; byte 1 bits 3-4 parking brake.
struct BoxCase {
    // These are the two raw bytes the case varies and the expected state of each of the four
    // boxes.
    const char* what;
    std::uint8_t byte1, byte4;
    CheckState cruise, brake, clutch, parking;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.what;
}

class CanStateBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(CanStateBoxes, FollowTheTwoBitStates) {
    const BoxCase& c = GetParam();
    // Speed is fixed at 60, so only bytes 1 and 4 vary. Each box reads a two-bit pair: 11 greys
    // it, 00 leaves it clear, and 01 ticks it, as does 10 for cruise. For example, 0x11 holds 01
    // for cruise and for brake and 00 for clutch.
    const DecodedView view = Decode({Frame(kCcvs, {c.byte1, 0, 0x3C, c.byte4, X, X, X, X})});
    EXPECT_EQ(CheckOf(view, can::kCruise), c.cruise);
    EXPECT_EQ(CheckOf(view, can::kBrake), c.brake);
    EXPECT_EQ(CheckOf(view, can::kClutch), c.clutch);
    EXPECT_EQ(CheckOf(view, can::kParkingBrake), c.parking);
}

using S = CheckState;
// The parking brake reads byte 1 bits 3-4: 0x04 holds 01 and ticks it, 0xFF greys it, and 0xF3
// holds 00 there, so its other set bits change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CanStateBoxes,
    ::testing::Values(
        BoxCase{"11: cruise and brake", 0x00, 0x11, S::Checked, S::Checked, S::Unchecked, S::Unchecked},
        BoxCase{"FF: three grey", 0x00, 0xFF, S::Grey, S::Grey, S::Grey, S::Unchecked},
        BoxCase{"02: cruise by state 2", 0x00, 0x02, S::Checked, S::Unchecked, S::Unchecked, S::Unchecked},
        BoxCase{"40: clutch", 0x00, 0x40, S::Unchecked, S::Unchecked, S::Checked, S::Unchecked},
        BoxCase{"0C: other bits play no part", 0x00, 0x0C, S::Unchecked, S::Unchecked, S::Unchecked,
                S::Unchecked},
        BoxCase{"parking brake set", 0x04, 0x00, S::Unchecked, S::Unchecked, S::Unchecked, S::Checked},
        BoxCase{"parking brake n/a", 0xFF, 0x00, S::Unchecked, S::Unchecked, S::Unchecked, S::Grey},
        BoxCase{"parking brake: bits 1-2 and 5-8 play no part", 0xF3, 0x00, S::Unchecked, S::Unchecked,
                S::Unchecked, S::Unchecked}));

// Each decoded group writes its identifier into its own panel's "ID:" edit and lights that panel alone.
struct PanelCase {
    std::uint32_t identifier;
    QString edit;
    QString indicator;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.indicator.toStdString();
}

class CanPanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(CanPanels, IdentifierAndIndicatorOfItsOwnPanel) {
    const PanelCase& c = GetParam();
    // The data words are fixed, so only the identifier picks the panel. The edit shows the
    // identifier as eight upper-case hex digits, for example "18FEF100", and no list row is made.
    const DecodedView view = Decode({Words(c.identifier, 0x12345678, 0x9ABCDEF0)});
    EXPECT_EQ(TextOf(view, c.edit), QString::asprintf("%08X", c.identifier));
    EXPECT_EQ(view.lit, std::vector<QString>{c.indicator});
    EXPECT_TRUE(view.rows.empty());
    // No other panel's identifier edit may appear in the view.
    for (const ControlView& control : view.controls) {
        if (control.name.startsWith(QStringLiteral("edCANid"))) {
            EXPECT_EQ(control.name, c.edit);
        }
    }
}

// The last two cases show that a different low byte (0xFE) or different top bits (0x0C instead of
// 0x18) leave a group on its own panel.
INSTANTIATE_TEST_SUITE_P(
    Table, CanPanels,
    ::testing::Values(PanelCase{0x18FEF100, can::kIdSpeed, can::kSpeedIndicator},
                      PanelCase{0x0CF00300, can::kIdAccel, can::kAccelIndicator},
                      PanelCase{0x0CF00400, can::kIdEngineSpeed, can::kEngineSpeedIndicator},
                      PanelCase{0x18FEEE00, can::kIdTemperatures, can::kTemperaturesIndicator},
                      PanelCase{0x18FEE500, can::kIdEngineHours, can::kEngineHoursIndicator},
                      PanelCase{0x18FEC100, can::kIdTotalDistance, can::kDistancesIndicator},
                      PanelCase{0x18FEC017, can::kIdServiceDistance, can::kServiceDistanceIndicator},
                      PanelCase{0x18FEE900, can::kIdTotalFuel, can::kTotalFuelIndicator},
                      PanelCase{0x18FEF2FE, can::kIdFuelRate, can::kFuelRateIndicator},
                      PanelCase{0x0CFEF100, can::kIdSpeed, can::kSpeedIndicator}));

TEST(CanPanelsNotAvailable, StillWriteTheIdentifierAndLight) {
    // Both distance words are all ones, so the fields read "НД"; the identifier is still written
    // and the indicator still lit.
    const DecodedView view = Decode({Words(kVdhr, 0xFFFFFFFF, 0xFFFFFFFF)});
    EXPECT_EQ(TextOf(view, can::kTotalDistance), "НД");
    EXPECT_EQ(TextOf(view, can::kIdTotalDistance), "18FEC100");
    EXPECT_EQ(view.lit, std::vector<QString>{can::kDistancesIndicator});
}

TEST(CanPanelsLater, ALaterRecordOfTheSameGroupWins) {
    // Two speed frames, from sources 0x00 and 0x21. The later frame's speed, identifier and cruise
    // bits replace the earlier ones, and the indicator appears once.
    const DecodedView view =
        Decode({Frame(kCcvs, {0, 0, 10, 0, X, X, X, X}), Frame(0x18FEF121, {0, 0, 20, 0x01, X, X, X, X})});
    EXPECT_EQ(TextOf(view, can::kSpeed), "20");
    EXPECT_EQ(TextOf(view, can::kIdSpeed), "18FEF121");
    EXPECT_EQ(CheckOf(view, can::kCruise), CheckState::Checked);
    EXPECT_EQ(view.lit, std::vector<QString>{can::kSpeedIndicator}) << "one stamp per panel";
}

TEST(CanDecode, NoRecordsShowNothing) {
    // With no frames, Empty holds for the view.
    EXPECT_TRUE(Decode({}).Empty());
}

// Rows of the three lists.
const RowView* RowOf(const DecodedView& view, const QString& list, const QString& key, std::size_t nth = 0) {
    for (const RowView& row : view.rows) {
        // nth is counted down only on rows whose list and key both match, so nth 1 picks the
        // second update of the same key.
        if (row.list == list && row.key == key && nth-- == 0) return &row;
    }
    return nullptr;
}

using Cells = std::vector<std::pair<int, QString>>;

TEST(CanFuelLevels, NewRowsWithTwoIntegerDigitsThenResorted) {
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    // The tank number is the identifier's low byte in decimal (0x21 is 33, 0x17 is 23). The level
    // is byte 2 times 0.4, so 13 gives 5.2 and 200 gives 80.0; a new row shows the level with two
    // integer digits, as "05,2".
    const DecodedView view =
        Decode({Frame(0x18FEFC21, {X, 13, X, X, X, X, X, X}), Frame(0x18FEFC17, {X, 200, X, X, X, X, X, X})});
    const RowView* tank33 = RowOf(view, can::kFuelLevels, "18FEFC21");
    ASSERT_NE(tank33, nullptr);
    EXPECT_TRUE(tank33->added);
    EXPECT_EQ(tank33->cells, (Cells{{1, "33"}, {2, "05,2"}, {3, "13"}}));
    const RowView* tank23 = RowOf(view, can::kFuelLevels, "18FEFC17");
    ASSERT_NE(tank23, nullptr);
    EXPECT_TRUE(tank23->added);
    EXPECT_EQ(tank23->cells, (Cells{{1, "23"}, {2, "80,0"}, {3, "200"}}));
    // New rows bring one sort request for the list, by the tank column, comparing numbers in base
    // 10.
    ASSERT_EQ(view.sorts.size(), 1u);
    EXPECT_EQ(view.sorts[0].list, can::kFuelLevels);
    EXPECT_EQ(view.sorts[0].column, 1) << "by Бак";
    EXPECT_EQ(view.sorts[0].base, 10);
    EXPECT_EQ(view.lit, std::vector<QString>{can::kFuelLevelsIndicator});
}

TEST(CanFuelLevels, AnExistingRowIsUpdatedWithOneIntegerDigitAndNotResorted) {
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    CanListKeys rows;
    rows.fuelLevels = QStringList{"18FEFC17", "18FEFC21"};
    // With both keys already listed, the row is updated in place. The level shows as "5,2" without
    // padding, and no sort is requested.
    const DecodedView view = Decode({Frame(0x18FEFC21, {X, 13, X, X, X, X, X, X})}, rows);
    const RowView* row = RowOf(view, can::kFuelLevels, "18FEFC21");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->added);
    EXPECT_EQ(row->cells, (Cells{{1, "33"}, {2, "5,2"}, {3, "13"}}));
    EXPECT_TRUE(view.sorts.empty());
    EXPECT_EQ(view.lit, std::vector<QString>{can::kFuelLevelsIndicator});
}

TEST(CanFuelLevels, FullAndEmptyTanks) {
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    const DecodedView view =
        Decode({Frame(0x18FEFC00, {X, 250, X, X, X, X, X, X}), Frame(0x18FEFC01, {X, 0, X, X, X, X, X, X}),
                Frame(0x18FEFC02, {X, X, X, X, X, X, X, X})});
    // Byte 2 at 250 gives 100,0 and 0 gives "00,0". At 0xFF the level is not read as not available
    // and shows 255 as 102,0.
    EXPECT_EQ(RowOf(view, can::kFuelLevels, "18FEFC00")->cells, (Cells{{1, "0"}, {2, "100,0"}, {3, "250"}}));
    EXPECT_EQ(RowOf(view, can::kFuelLevels, "18FEFC01")->cells, (Cells{{1, "1"}, {2, "00,0"}, {3, "0"}}));
    EXPECT_EQ(RowOf(view, can::kFuelLevels, "18FEFC02")->cells, (Cells{{1, "2"}, {2, "102,0"}, {3, "255"}}))
        << "the level has no not-available rule";
}

Cells AllWheels(int column, const QString& weight) {
    // These are the cells a newly added axle row gets: sixteen tire columns, with "НД" in all but
    // the measured one.
    Cells cells;
    for (int wheel = 1; wheel <= 16; ++wheel) cells.emplace_back(wheel, wheel == column ? weight : "НД");
    return cells;
}

TEST(CanAxleLoads, TwoTiresOfAxleTwoFillOneRow) {
    // Axle 2 (bits 5-8 of byte 1), tire positions 0 and 3 from two sources; 0.5 kg per bit, halves dropped.
    const DecodedView view = Decode({Frame(0x18FEEA0B, {0x20, 0xC5, 0x13, X, X, X, X, X}),
                                     Frame(0x18FEEA2F, {0x23, 0x41, 0x1F, X, X, X, X, X})});
    // The two frames give two row entries for axle 2, in frame order: the first adds the row and
    // the second updates it.
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].key, "2");
    EXPECT_TRUE(view.rows[0].added);
    EXPECT_EQ(view.rows[0].cells, AllWheels(1, "2530"));  // 0x13C5 = 5061
    EXPECT_EQ(view.rows[1].key, "2");
    EXPECT_FALSE(view.rows[1].added) << "the second tire updates the row the first one added";
    EXPECT_EQ(view.rows[1].cells, (Cells{{4, "4000"}}));  // 0x1F41 = 8001
    ASSERT_EQ(view.sorts.size(), 1u);
    EXPECT_EQ(view.sorts[0].list, can::kAxleLoads);
    // New axle rows are sorted by column 0, the axle number, in base 10.
    EXPECT_EQ(view.sorts[0].column, 0);
    EXPECT_EQ(view.sorts[0].base, 10);
    EXPECT_EQ(view.lit, std::vector<QString>{can::kAxleLoadsIndicator});
}

TEST(CanAxleLoads, EveryTirePositionHasAColumnAndAnExistingAxleIsOnlyUpdated) {
    CanListKeys rows;
    rows.axleLoads = QStringList{"1", "15"};
    // Byte 1 of 0xF0 | tire gives axle 15 for each tire from 0 to 15, landing in column tire+1.
    // The weight 0x0010 is 16 half-kilograms, shown as 8. Row "15" is already listed, so it is
    // never added and never sorted.
    for (int tire = 0; tire <= 15; ++tire) {
        const DecodedView view = Decode(
            {Frame(0x18FEEA00, {static_cast<std::uint8_t>(0xF0 | tire), 0x10, 0x00, X, X, X, X, X})}, rows);
        ASSERT_EQ(view.rows.size(), 1u);
        EXPECT_EQ(view.rows[0].key, "15");
        EXPECT_FALSE(view.rows[0].added);
        EXPECT_EQ(view.rows[0].cells, (Cells{{tire + 1, "8"}}));
        EXPECT_TRUE(view.sorts.empty());
    }
}

TEST(CanUnknown, GroupsWithoutADecodingAreListedInHexadecimal) {
    // A group with no decoding is keyed by its identifier, and its cells are dataA and dataB as
    // eight hex digits each.
    const DecodedView view = Decode({Words(0x18FEF300, 0x00ABCDEF, 0xFFFFFFFF)});
    const RowView* row = RowOf(view, can::kUnknown, "18FEF300");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->added);
    EXPECT_EQ(row->cells, (Cells{{1, "00ABCDEF"}, {2, "FFFFFFFF"}}));
    ASSERT_EQ(view.sorts.size(), 1u);
    EXPECT_EQ(view.sorts[0].list, can::kUnknown);
    EXPECT_EQ(view.sorts[0].column, 0);
    EXPECT_EQ(view.sorts[0].base, 16) << "by identifier read as a hexadecimal number";
    EXPECT_EQ(view.lit, std::vector<QString>{can::kUnknownIndicator});

    CanListKeys rows;
    rows.unknown = QStringList{"18FEF300"};
    // With the key present the cells are replaced, so 1 becomes "00000001", and no sort is
    // requested.
    const DecodedView update = Decode({Words(0x18FEF300, 1, 2)}, rows);
    ASSERT_EQ(update.rows.size(), 1u);
    EXPECT_FALSE(update.rows[0].added);
    EXPECT_EQ(update.rows[0].cells, (Cells{{1, "00000001"}, {2, "00000002"}}));
    EXPECT_TRUE(update.sorts.empty());
}

TEST(CanUnknown, TheGroupsBetweenTheDecodedOnesAreNotDecoded) {
    for (std::uint32_t group :
         {65259u, 65260u, 65261u, 65263u, 65264u, 65267u, 65268u, 65269u, 65270u, 65271u, 65272u, 65273u,
          65274u, 65275u, 61442u, 61445u, 65215u, 65218u, 65277u}) {
        // Each group is placed in bits 8-23 with top bits 0x18 and source 0x01. Every listed group
        // must land in the unknown list with no control.
        const std::uint32_t identifier = 0x18000000u | (group << 8) | 0x01;
        const DecodedView view = Decode({Words(identifier, 5, 6)});
        ASSERT_EQ(view.rows.size(), 1u) << group;
        EXPECT_EQ(view.rows[0].list, can::kUnknown) << group;
        EXPECT_TRUE(view.controls.empty()) << group;
    }
}

// Whatever a record holds, it lands in exactly one panel or list and lights exactly one indicator.
TEST(CanDecode, EveryGroupHasAPlace) {
    // Sweeps all 65536 values of bits 8-23, with the source byte set to the group's low byte and
    // the data words varying with the group. This makes 65536 decodes in one test.
    for (std::uint32_t group = 0; group <= 0xFFFF; ++group) {
        const std::uint32_t identifier = 0xE0000000u | (group << 8) | (group & 0xFF);
        const DecodedView view = Decode({Words(identifier, group * 0x9E3779B9u, ~group)});
        ASSERT_EQ(view.lit.size(), 1u) << group;
        const bool row = view.rows.size() == 1;
        // A panel means some controls and no rows; a row means exactly one row. Exactly one of the
        // two must hold for each group.
        const bool panel = !view.controls.empty() && view.rows.empty();
        ASSERT_TRUE(row != panel) << group;
    }
}

TEST(CanReset, PlaceholdersGreyBoxesAndEmptyLists) {
    // This is the view that clears the tab: grey boxes, "-" and "-- °" placeholders, empty
    // identifier edits, the three lists cleared in this order, and nothing lit.
    const DecodedView view = CanResetView();
    for (const QString& box : {can::kCruise, can::kClutch, can::kBrake, can::kParkingBrake})
        EXPECT_EQ(CheckOf(view, box), CheckState::Grey);
    EXPECT_EQ(TextOf(view, can::kSpeed), "-");
    EXPECT_EQ(TextOf(view, can::kIdSpeed), "");
    EXPECT_EQ(TextOf(view, can::kOilTemperature), "-- °");
    EXPECT_EQ(TextOf(view, can::kTripDistance), "-");
    EXPECT_EQ(view.clearedLists, (std::vector<QString>{can::kFuelLevels, can::kAxleLoads, can::kUnknown}));
    EXPECT_TRUE(view.lit.empty());
}

}  // namespace
