/*
 * Tests the parsers for the inputs and counters replies, the wrapping counter total, and the
 * supply-voltage conversion with its text. For each parser, the reply prefix must match from the
 * start, and the count of converted numbers alone decides completeness: twelve for inputs, sixteen
 * for counters. A closing semicolon is optional. The voltage table sends each raw reading through
 * SupplyVoltage and then RawVoltsText, so one expected string checks both steps. Separate tests
 * check which hardware versions pick the polynomial and check the polynomial's coefficients
 * directly.
 */
#include "groups/inputs/inputs_reply.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>

#include "groups/counters/counters_reply.h"
#include "base/number_text.h"

namespace {

// The twelve numbers are eight discrete channels numbered from 1, followed by analog1, analog2,
// supply and backup. Values other than 0 and 1, such as 2 and -1, come back exactly as sent.
TEST(InputsReply, TwelveNumbersWithoutSemicolonAreComplete) {
    const InputsReply reply = ParseInputsReply("INPUTS_STATE:1,0,2,0,1,1,0,-1,500,1023,400,380");
    ASSERT_TRUE(reply.complete());
    EXPECT_EQ(reply.discrete(1), 1);
    EXPECT_EQ(reply.discrete(3), 2);
    EXPECT_EQ(reply.discrete(8), -1);
    EXPECT_EQ(reply.analog1(), 500);
    EXPECT_EQ(reply.analog2(), 1023);
    EXPECT_EQ(reply.supply(), 400);
    EXPECT_EQ(reply.backup(), 380);
}

// Only numbers count toward converted, so the trailing semicolon and spaces leave it at eleven,
// one short of complete.
TEST(InputsReply, ElevenNumbersAreIncomplete) {
    const InputsReply reply = ParseInputsReply("INPUTS_STATE:1,0,1,0,1,0,1,0,500,600,400;  ");
    EXPECT_EQ(reply.converted, 11);
    EXPECT_FALSE(reply.complete());
}

// With a wrong prefix the parse stops before any number, so converted stays 0 even though sixteen
// well-formed numbers follow.
TEST(InputsReply, OtherPrefixGivesNothing) {
    EXPECT_EQ(ParseInputsReply("COUNTERS_STATE:1,0,1,0,1,0,1,0,500,600,400,300;").converted, 0);
}

// Each channel takes a pair: count n sits at position 2(n-1) and its centi-hertz value right after
// it. For example, channel 5 reads positions 8 and 9 (7 and 5).
TEST(CountersReply, SixteenNumbersWithoutSemicolonAreComplete) {
    const CountersReply reply = ParseCountersReply("COUNTERS_STATE:3,1234,0,0,0,0,0,0,7,5,0,0,0,0,-2,99");
    ASSERT_TRUE(reply.complete());
    EXPECT_EQ(reply.count(1), 3);
    EXPECT_EQ(reply.centiHertz(1), 1234);
    EXPECT_EQ(reply.count(5), 7);
    EXPECT_EQ(reply.centiHertz(5), 5);
    EXPECT_EQ(reply.count(8), -2);
    EXPECT_EQ(reply.centiHertz(8), 99);
}

TEST(CountersReply, FifteenNumbersAreIncomplete) {
    EXPECT_FALSE(ParseCountersReply("COUNTERS_STATE:1,1,1,1,1,1,1,1,1,1,1,1,1,1,1;   ").complete());
}

// The sum is taken modulo 2^32, so INT32_MAX plus 1 comes out as INT32_MIN instead of saturating.
TEST(CountersReply, TotalsWrapModulo32Bits) {
    EXPECT_EQ(AddToTotal(3, 4), 7);
    EXPECT_EQ(AddToTotal(7, -10), -3);
    EXPECT_EQ(AddToTotal(INT32_MAX, 1), INT32_MIN);
}

// One sample: a raw reading, whether the polynomial or the linear conversion applies, and the
// exact text expected from RawVoltsText.
struct VoltageCase {
    std::int32_t raw;
    bool polynomial;
    const char* text;
};

// Lets gtest name a failing parameter by its reading and mode instead of dumping the struct's
// bytes.
void PrintTo(const VoltageCase& c, std::ostream* os) {
    *os << c.raw << (c.polynomial ? " polynomial" : " linear");
}

class SupplyVoltageTable : public ::testing::TestWithParam<VoltageCase> {};

// The text is the raw reading followed by the volts to one decimal in parentheses. For example,
// 400 linear gives 400 × 0.035 = 14.0.
TEST_P(SupplyVoltageTable, MatchesTheSampleValues) {
    const VoltageCase& c = GetParam();
    EXPECT_EQ(RawVoltsText(c.raw, SupplyVoltage(c.raw, c.polynomial)), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SupplyVoltageTable,
    ::testing::Values(VoltageCase{400, true, "400 (9.3 В)"}, VoltageCase{500, true, "500 (11.5 В)"},
                      VoltageCase{1023, true, "1023 (40.4 В)"}, VoltageCase{400, false, "400 (14.0 В)"},
                      VoltageCase{0, true, "0 (0.0 В)"}, VoltageCase{0, false, "0 (0.0 В)"}));

// Versions 0 to 3 use the polynomial; every version from 4 up to 255 uses the linear factor.
TEST(SupplyVoltage, HardwareThreeAndEarlierUseThePolynomial) {
    EXPECT_TRUE(SupplyUsesPolynomial(0));
    EXPECT_TRUE(SupplyUsesPolynomial(3));
    EXPECT_FALSE(SupplyUsesPolynomial(4));
    EXPECT_FALSE(SupplyUsesPolynomial(255));
}

// The expected value is a fourth-degree polynomial with no constant term, computed in long double
// at x = 1000 and compared within 1e-9. The linear mode gives 35.0 at 1000, which is 0.035 volts
// per raw unit.
TEST(SupplyVoltage, PolynomialCoefficients) {
    const long double x = 1000.0L;
    const long double expected =
        8.3166445e-11L * x * x * x * x - 1.0739501e-7L * x * x * x + 4.4630191e-5L * x * x + 0.0172257L * x;
    EXPECT_NEAR(static_cast<double>(SupplyVoltage(x, true)), static_cast<double>(expected), 1e-9);
    EXPECT_NEAR(static_cast<double>(SupplyVoltage(x, false)), 35.0, 1e-12);
}

}  // namespace
