// The LLS reply, the address command and what a reply shows, without a window.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_names.h"
#include "groups/lls/lls_reply.h"
#include "support/qt_printers.h"
#include "view_lookup.h"

namespace {

// "LLS_STATE:" with the numbers given, comma-separated, and the closing ";" unless left out.
std::string Reply(const std::vector<long long>& numbers, bool closed = true) {
    // For example, {1, 2} gives "LLS_STATE:1,2;" when closed and "LLS_STATE:1,2" when not.
    std::string text = "LLS_STATE:";
    for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + std::to_string(numbers[i]);
    return closed ? text + ";" : text;
}

// Sensor n at level 100 * n and 10 + n degrees, except where a test puts something else.
std::vector<long long> Numbers() {
    std::vector<long long> numbers;
    // The order is level then temperature for each sensor, so sensor n sits at indices 2(n-1) and
    // 2n-1; sensor 3 is at indices 4 and 5.
    for (int n = 1; n <= 8; ++n) numbers.insert(numbers.end(), {100LL * n, 10LL + n});
    return numbers;
}

// One parse expectation. The sensor field is 0 in incomplete cases, where the parametrised test
// checks no values.
struct ParseCase {
    const char* name;
    std::string text;
    int converted;
    int sensor;  // whose values are checked (with all sixteen)
    std::int32_t level;
    std::int32_t temperature;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class LlsParse : public ::testing::TestWithParam<ParseCase> {};

// complete() must be true exactly when sixteen numbers converted, and sensor values are compared
// only in that case.
TEST_P(LlsParse, ReadsSixteenNumbersByScanfRules) {
    const ParseCase& c = GetParam();
    const LlsReply reply = ParseLlsReply(c.text);
    EXPECT_EQ(reply.converted, c.converted);
    EXPECT_EQ(reply.complete(), c.converted == 16);
    if (reply.complete()) {
        EXPECT_EQ(reply.level(c.sensor), c.level);
        EXPECT_EQ(reply.temperature(c.sensor), c.temperature);
    }
}

// A leading space makes the prefix fail, so nothing converts. Numbers outside int32 clamp to
// INT_MAX or INT_MIN and still count as converted. Conversion stops at the first non-number, so
// "x" leaves three.
INSTANTIATE_TEST_SUITE_P(
    Cases, LlsParse,
    ::testing::Values(
        ParseCase{"Closed", Reply(Numbers()), 16, 8, 800, 18},
        ParseCase{"NoClosingSemicolon", Reply(Numbers(), false), 16, 1, 100, 11},
        ParseCase{"Fifteen", Reply(std::vector<long long>(15, 1)), 15, 0, 0, 0},
        ParseCase{"OtherPrefix", "LLS_STATUS:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16;", 0, 0, 0, 0},
        ParseCase{"PrefixFromTheFirstByte", " LLS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16;", 0, 0, 0, 0},
        ParseCase{"BeyondTheRangeSaturates",
                  "LLS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,99999999999,-99999999999;", 16, 8, INT_MAX,
                  INT_MIN},
        ParseCase{"GarbageInTheMiddle", "LLS_STATE:1,2,3,x,5,6,7,8,9,10,11,12,13,14,15,16;", 3, 0, 0, 0}));

// The temperature text gets a degree suffix, and lit lists the eight indicator names in sensor
// order.
TEST(LlsDecode, SixteenNumbersShowEverySensorAndMoveItsBar) {
    const DecodedView view = DecodeLls(Reply(Numbers(), false));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(TextOf(view, lls::Level(n)), QString::number(100 * n));
        EXPECT_EQ(TextOf(view, lls::Temperature(n)), QStringLiteral("%1 °").arg(10 + n));
        EXPECT_EQ(BarOf(view, lls::Bar(n)), 100 * n);
        EXPECT_EQ(view.lit[static_cast<std::size_t>(n - 1)], lls::Indicator(n));
    }
    EXPECT_EQ(view.lit.size(), 8u);
}

TEST(LlsDecode, NegativeLevelIsShownButLeavesItsBarAlone) {
    std::vector<long long> numbers = Numbers();
    numbers[4] = -1;  // sensor 3's level
    numbers[5] = -5;  // and temperature
    const DecodedView view = DecodeLls(Reply(numbers));
    EXPECT_EQ(TextOf(view, lls::Level(3)), QStringLiteral("-1"));
    EXPECT_EQ(TextOf(view, lls::Temperature(3)), QStringLiteral("-5 °"));
    // A negative level gives no bar entry at all, so the bar keeps whatever value it held.
    EXPECT_EQ(BarOf(view, lls::Bar(3)), std::nullopt);
    for (int n : {1, 2, 4, 5, 6, 7, 8}) EXPECT_EQ(BarOf(view, lls::Bar(n)), 100 * n) << n;
}

// The view does no upper clamp: both the text and the bar entry carry 5000.
TEST(LlsDecode, LevelAboveFullScaleIsShownAsItIs) {
    std::vector<long long> numbers = Numbers();
    numbers[0] = 5000;
    const DecodedView view = DecodeLls(Reply(numbers));
    EXPECT_EQ(TextOf(view, lls::Level(1)), QStringLiteral("5000"));
    EXPECT_EQ(BarOf(view, lls::Bar(1)), 5000);  // the bar holds it at its full scale
}

// The length assertion makes sure the reply is not rejected for being short, so the result shows
// how fifteen numbers are handled: no control changes, yet every indicator is lit.
TEST(LlsDecode, FifteenNumbersChangeNothingButLightTheIndicators) {
    const std::string reply = Reply(std::vector<long long>(15, 123));
    ASSERT_GE(reply.size(), kLlsMinReplyLength);
    const DecodedView view = DecodeLls(reply);
    EXPECT_TRUE(view.controls.empty());
    ASSERT_EQ(view.lit.size(), 8u);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(view.lit[static_cast<std::size_t>(n - 1)], lls::Indicator(n));
}

// The blank view touches only sensor 7's three controls and lights nothing. The reset covers all
// eight sensors but leaves the address edits untouched.
TEST(LlsDecode, BlankAndResetShowPlaceholders) {
    const DecodedView blank = LlsBlankView(7);
    EXPECT_EQ(TextOf(blank, lls::Temperature(7)), QStringLiteral("-- °"));
    EXPECT_EQ(TextOf(blank, lls::Level(7)), QStringLiteral("-"));
    EXPECT_EQ(BarOf(blank, lls::Bar(7)), 0);
    EXPECT_EQ(blank.controls.size(), 3u) << "sensor 7 only";
    EXPECT_TRUE(blank.lit.empty());

    const DecodedView reset = LlsResetView();
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(TextOf(reset, lls::Temperature(n)), QStringLiteral("-- °"));
        EXPECT_EQ(BarOf(reset, lls::Bar(n)), 0);
    }
    EXPECT_EQ(TextOf(reset, lls::Address(1)), std::nullopt) << "the reset leaves the addresses";
    EXPECT_TRUE(reset.lit.empty());
}

struct AddressCase {
    LlsAddresses addresses;
    const char* command;
};

class LlsAddressCommandTable : public ::testing::TestWithParam<AddressCase> {};

// The command is the prefix, eight signed decimals separated by commas, and a closing semicolon,
// across the full int32 range.
TEST_P(LlsAddressCommandTable, FormatsEightSignedDecimals) {
    EXPECT_EQ(LlsAddressCommand(GetParam().addresses), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LlsAddressCommandTable,
    ::testing::Values(AddressCase{{1, 2, 3, 4, 5, 6, 7, 8}, "LLS_SET_ADDR:1,2,3,4,5,6,7,8;"},
                      AddressCase{{1, 2, 3, 12, 5, 6, 7, 8}, "LLS_SET_ADDR:1,2,3,12,5,6,7,8;"},
                      AddressCase{{0, -7, INT_MIN, INT_MAX, 999, 0, 0, 0},
                                  "LLS_SET_ADDR:0,-7,-2147483648,2147483647,999,0,0,0;"}));

struct TextCase {
    const char* text;
    std::int32_t address;
};

class LlsAddressText : public ::testing::TestWithParam<TextCase> {};

// Only a whole signed decimal that fits in int32 is read. Empty text, letters, a trailing letter,
// a fraction or an out-of-range value all give 0.
TEST_P(LlsAddressText, WholeDecimalNumberOrZero) {
    EXPECT_EQ(LlsAddressFromText(QString::fromUtf8(GetParam().text)), GetParam().address) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, LlsAddressText,
                         ::testing::Values(TextCase{"12", 12}, TextCase{"", 0}, TextCase{"abc", 0},
                                           TextCase{"1a", 0}, TextCase{"-3", -3}, TextCase{"2.5", 0},
                                           TextCase{"99999999999", 0}));

}  // namespace
