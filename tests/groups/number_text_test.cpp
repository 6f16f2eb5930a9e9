#include "base/number_text.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Puts the program's "system" locale in place for one test and restores it afterwards.
class WithLocale : public ::testing::Test {
  protected:
    void Use(QLocale::Language language, QLocale::Territory territory) {
        QLocale::setDefault(QLocale(language, territory));
    }
    void TearDown() override { QLocale::setDefault(saved_); }

  private:
    QLocale saved_;
};

using NumberTextComma = WithLocale;
using NumberTextPoint = WithLocale;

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
    EXPECT_DOUBLE_EQ(ReadMultiplier(QStringLiteral("1,000")), 1.0);
}

}  // namespace
