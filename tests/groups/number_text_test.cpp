/*
 * Tests the number text helpers against the default QLocale, which the WithLocale fixture replaces
 * for one test and restores in TearDown. Frequency, general-float and decimal-pattern text follow
 * the locale's decimal separator, while RawVoltsText keeps a point whatever the locale.
 * ReadMultiplier reads only with the locale's separator and gives 1 for anything it cannot read,
 * including inf and nan. A table checks DecimalPatternText under a comma locale and a point locale
 * alike.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdint>
#include <ostream>

namespace {

// Puts the program's "system" locale in place for one test and restores it afterwards.
class WithLocale : public ::testing::Test {
  protected:
    // setDefault changes what every default-constructed QLocale returns afterwards, which is how
    // the helpers see the system separator.
    void Use(QLocale::Language language, QLocale::Territory territory) {
        QLocale::setDefault(QLocale(language, territory));
    }
    void TearDown() override { QLocale::setDefault(saved_); }

  private:
    // Default-constructed with the fixture, so it captures the default locale before any Use call
    // changes it.
    QLocale saved_;
};

using NumberTextComma = WithLocale;
using NumberTextPoint = WithLocale;

// FrequencyText takes centi-hertz: 1234 gives 12,34 and -150 gives -1,50, always with two
// decimals. GeneralFloatText drops trailing zeros and writes 123456 without an exponent.
TEST_F(NumberTextComma, PatternsUseTheSystemSeparator) {
    Use(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(FrequencyText(1234), QStringLiteral("(12,34 Hz)"));
    EXPECT_EQ(FrequencyText(0), QStringLiteral("(0,00 Hz)"));
    EXPECT_EQ(FrequencyText(5), QStringLiteral("(0,05 Hz)"));
    EXPECT_EQ(FrequencyText(-150), QStringLiteral("(-1,50 Hz)"));
    EXPECT_EQ(FrequencyText(123456789), QStringLiteral("(1234567,89 Hz)"));
    EXPECT_EQ(GeneralFloatText(12.5L), QStringLiteral("12,5"));
    EXPECT_EQ(GeneralFloatText(500.0L), QStringLiteral("500"));
    EXPECT_EQ(GeneralFloatText(123456.0L), QStringLiteral("123456"));
}

// -3 × 0.0081302 is about -0.024, which rounds to one decimal as -0.0 and keeps its sign.
TEST_F(NumberTextComma, PrintfTextKeepsThePoint) {
    Use(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(RawVoltsText(500, 500 * 0.0081302L), QStringLiteral("500 (4.1 В)"));
    EXPECT_EQ(RawVoltsText(-3, -3 * 0.0081302L), QStringLiteral("-3 (-0.0 В)"));
}

TEST_F(NumberTextComma, MultiplierReadWithTheSystemSeparator) {
    Use(QLocale::Russian, QLocale::Russia);
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("1,0")), 1.0);
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("2,5")), 2.5);
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral(" -0,5 ")), -0.5);
    // With a comma separator a point makes the text unreadable, so the fallback 1 applies.
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("2.5")), 1.0);
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("abc")), 1.0);
    EXPECT_DOUBLE_EQ(ReadMultiplier(QString()), 1.0);
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("inf")), 1.0);
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("nan")), 1.0);
}

TEST_F(NumberTextPoint, PointLocaleReadsAndWritesPoints) {
    Use(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FrequencyText(1234), QStringLiteral("(12.34 Hz)"));
    EXPECT_EQ(GeneralFloatText(2.5L * 3), QStringLiteral("7.5"));
    EXPECT_EQ(GeneralFloatText(1234567.0L), QStringLiteral("1234567"));
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("2.5")), 2.5);
    // The form's "1,0" is no number with a point separator, so it counts as 1.
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("1,0")), 1.0);
    // Under the point locale "1,000" is not read as one thousand; it also falls back to 1.
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("1,000")), 1.0);
}

// units is the value times 10^decimals, and integerDigits is the least number of digits before the
// separator. For example, 52 with 1 and 2 gives "05,2".
struct PatternCase {
    std::int64_t units;
    int decimals;
    int integerDigits;
    const char* comma;  // with a comma separator
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.units << " units, " << c.decimals << " decimals, " << c.integerDigits << " integer digits";
}

class DecimalPattern : public WithLocale, public ::testing::WithParamInterface<PatternCase> {};

// Float patterns such as "0.00" and "00.0" of exact decimal values: zeros filled in before and after.
TEST_P(DecimalPattern, WritesTheDigitsThePatternAsksFor) {
    const PatternCase& c = GetParam();
    Use(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(DecimalPatternText(c.units, c.decimals, c.integerDigits), QString::fromUtf8(c.comma));
    // The expectation for the point locale is the comma text with each comma replaced by a point.
    Use(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DecimalPatternText(c.units, c.decimals, c.integerDigits),
              QString::fromUtf8(c.comma).replace(QLatin1Char(','), QLatin1Char('.')));
}

// The sign comes before the zero padding ("-05,2"), and the INT64 limits show the digits are
// produced without overflow.
INSTANTIATE_TEST_SUITE_P(Table, DecimalPattern,
                         ::testing::Values(PatternCase{52, 1, 2, "05,2"}, PatternCase{52, 1, 1, "5,2"},
                                           PatternCase{0, 1, 2, "00,0"}, PatternCase{1020, 1, 2, "102,0"},
                                           PatternCase{4000, 2, 1, "40,00"}, PatternCase{5, 2, 1, "0,05"},
                                           PatternCase{12750, 3, 1, "12,750"}, PatternCase{50, 3, 1, "0,050"},
                                           PatternCase{-52, 1, 2, "-05,2"}, PatternCase{-5, 3, 1, "-0,005"},
                                           PatternCase{7, 0, 1, "7"}, PatternCase{7, 0, 3, "007"},
                                           PatternCase{214748364700, 3, 1, "214748364,700"},
                                           PatternCase{INT64_MIN, 0, 1, "-9223372036854775808"},
                                           PatternCase{INT64_MAX, 4, 1, "922337203685477,5807"}));

}  // namespace
