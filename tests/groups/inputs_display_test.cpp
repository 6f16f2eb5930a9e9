/*
 * Checks what the inputs tab shows for INPUTS_STATE replies through InputsTabFixture:
 * ShowInputsReply decodes a reply for a given hardware number and applies it, and Text, Bar, Shown
 * and Indicator read the controls back. A full reply carries eight digital inputs, then the first
 * and second analogue inputs, the supply and the backup supply. The hardware number changes only
 * the supply formula. A reply with too few numbers blanks the texts and bars, keeps the pictures
 * and still lights the poll indicators. Multipliers are read with the locale's separator, while
 * voltage texts always use a point.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "inputs_tab_fixture.h"
#include "support/locale_guard.h"

namespace {

using InputsDisplay = InputsTabFixture;

// Fields 9 to 12 fill the first and second analogue inputs, the supply and the backup, in that
// order, and also bars 1 to 4; each text is the raw value followed by its voltage.
TEST_F(InputsDisplay, TwelveNumbersWithoutSemicolonAreShownInFull) {
    ShowInputsReply("INPUTS_STATE:1,0,2,0,0,1,0,-1,500,100,400,380", 4);
    const char* expected[] = {"1", "0", "2", "0", "0", "1", "0", "-1"};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(Text(NumberedName("lblIn", n)), QString::fromLatin1(expected[n - 1]));
    EXPECT_EQ(Text("lblAinVal1"), QStringLiteral("500 (4.1 В)"));
    EXPECT_EQ(Text("lblAinVal2"), QStringLiteral("100 (2.3 В)"));
    EXPECT_EQ(Text("lblPowerVal"), QStringLiteral("400 (14.0 В)"));
    EXPECT_EQ(Text("lblPowerCalc"), QStringLiteral("400 (14.0 В)"));
    EXPECT_EQ(Text("lblReservPowerVal"), QStringLiteral("380 (8.8 В)"));
    EXPECT_EQ(Text("lblReservPowerCalc"), QStringLiteral("380 (8.8 В)"));
    EXPECT_EQ(Bar(1), 500);
    EXPECT_EQ(Bar(2), 100);
    EXPECT_EQ(Bar(3), 400);
    EXPECT_EQ(Bar(4), 380);
}

struct SupplyCase {
    std::uint8_t hardware;
    int raw;  // supply and backup alike
    const char* supply;
    const char* backup;
    bool lastDigitNeedsExtended = false;  // 0.035 x raw lies a hair off a half-tenth
};

void PrintTo(const SupplyCase& c, std::ostream* os) {
    *os << "hardware " << int(c.hardware) << " raw " << c.raw;
}

class InputsSupply : public InputsTabFixture, public ::testing::WithParamInterface<SupplyCase> {};

TEST_P(InputsSupply, SupplyFormulaFollowsHardwareBackupAlwaysPolynomial) {
    const SupplyCase& c = GetParam();
    // Only rows flagged lastDigitNeedsExtended depend on x87 rounding; elsewhere those rows are
    // skipped and the others still run.
    if (c.lastDigitNeedsExtended && std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "long double here has " << std::numeric_limits<long double>::digits
                     << " mantissa bits, not the 64 of the x87 extended type whose rounding this row shows";
    }
    // All inputs are zero; supply and backup both get raw.
    const std::string reply =
        "INPUTS_STATE:0,0,0,0,0,0,0,0,0,0," + std::to_string(c.raw) + "," + std::to_string(c.raw) + ";";
    ShowInputsReply(reply, c.hardware);
    EXPECT_EQ(Text("lblPowerVal"), QString::fromUtf8(c.supply));
    EXPECT_EQ(Text("lblPowerCalc"), QString::fromUtf8(c.supply));
    EXPECT_EQ(Text("lblReservPowerVal"), QString::fromUtf8(c.backup));
    EXPECT_EQ(Text("lblReservPowerCalc"), QString::fromUtf8(c.backup));
}

// 390 and 410 with the linear factor come out at 13.6499... and 14.3500... in the extended type; rounded
// through double first they would read 13.7 and 14.3.
INSTANTIATE_TEST_SUITE_P(Hardware, InputsSupply,
                         ::testing::Values(SupplyCase{4, 400, "400 (14.0 В)", "400 (9.3 В)"},
                                           SupplyCase{5, 400, "400 (14.0 В)", "400 (9.3 В)"},
                                           SupplyCase{3, 400, "400 (9.3 В)", "400 (9.3 В)"},
                                           SupplyCase{0, 400, "400 (9.3 В)", "400 (9.3 В)"},
                                           SupplyCase{4, 390, "390 (13.6 В)", "390 (9.1 В)", true},
                                           SupplyCase{4, 410, "410 (14.4 В)", "410 (9.5 В)", true}));

TEST_F(InputsDisplay, TextsKeepThePointWithACommaLocale) {
    // Under a comma locale, voltage texts keep the point, unlike the GPS voltage.
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    ShowInputsReply("INPUTS_STATE:0,0,0,0,0,0,0,0,500,0,400,400;", 4);
    EXPECT_EQ(Text("lblAinVal1"), QStringLiteral("500 (4.1 В)"));
    EXPECT_EQ(Text("lblPowerVal"), QStringLiteral("400 (14.0 В)"));
}

struct PictureCase {
    int input;
    int value;
    bool closedShown;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << "input " << c.input << " = " << c.value;
}

class InputsPictures : public InputsTabFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(InputsPictures, ShowExactlyOneOfThePair) {
    const PictureCase& c = GetParam();
    std::string fields;
    // Every other input gets 7, and the four analogue fields are zero.
    for (int n = 1; n <= 8; ++n) fields += std::to_string(n == c.input ? c.value : 7) + ",";
    ShowInputsReply("INPUTS_STATE:" + fields + "0,0,0,0;", 4);
    // Inputs 1-4 show the closed picture only for 0, inputs 5-8 for any non-zero value, including
    // 2.
    EXPECT_EQ(Shown(QStringLiteral("dIn%1ImgZ").arg(c.input)), c.closedShown);
    EXPECT_EQ(Shown(QStringLiteral("dIn%1ImgR").arg(c.input)), !c.closedShown);
}

// Inputs 1-4 switch to ground: a set input is an open contact. Inputs 5-8 switch to the plus supply.
INSTANTIATE_TEST_SUITE_P(BothSenses, InputsPictures,
                         ::testing::Values(PictureCase{1, 0, true}, PictureCase{1, 1, false},
                                           PictureCase{1, 2, false}, PictureCase{4, 0, true},
                                           PictureCase{4, -1, false}, PictureCase{5, 0, false},
                                           PictureCase{5, 1, true}, PictureCase{5, 2, true},
                                           PictureCase{8, 0, false}, PictureCase{8, 1, true}));

// Before any reply, all eight inputs show the open picture, even inputs 5-8.
TEST_F(InputsDisplay, OpenPicturesShowBeforeTheFirstReply) {
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(Shown(QStringLiteral("dIn%1ImgR").arg(n)));
        EXPECT_FALSE(Shown(QStringLiteral("dIn%1ImgZ").arg(n)));
    }
}

TEST_F(InputsDisplay, ElevenNumbersShowDashesKeepPicturesAndLightIndicators) {
    // The clock moves from 50000 to 60000 between replies, so the stamp 60000 shows that
    // indicators take the short reply's time.
    clock.Set(50000);
    ShowInputsReply("INPUTS_STATE:0,0,0,0,0,0,0,0,500,600,700,800;", 4);
    ASSERT_TRUE(Shown("dIn1ImgZ"));
    clock.Set(60000);

    // Eleven numbers and trailing blanks: texts become "-", bars drop to 0, and the pictures keep
    // the first reply's closed state.
    ShowInputsReply("INPUTS_STATE:1,1,1,1,1,1,1,1,500,600,400;    ", 4);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Text(NumberedName("lblIn", n)), QStringLiteral("-"));
    for (const char* name : {"lblAinVal1", "lblAinVal2", "lblAinCalc1", "lblAinCalc2", "lblPowerVal",
                             "lblReservPowerVal", "lblPowerCalc", "lblReservPowerCalc"}) {
        EXPECT_EQ(Text(QString::fromLatin1(name)), QStringLiteral("-")) << name;
    }
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Bar(n), 0);
    EXPECT_TRUE(Shown("dIn1ImgZ"));
    EXPECT_FALSE(Shown("dIn1ImgR"));
    for (int n = 1; n <= 8; ++n) {
        ASSERT_NE(Indicator("shdInPoll", n), nullptr);
        EXPECT_TRUE(Indicator("shdInPoll", n)->lit());
        EXPECT_EQ(Indicator("shdInPoll", n)->stamp(), 60000u);
    }
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(Indicator("shaInPoll", n), nullptr);
        EXPECT_TRUE(Indicator("shaInPoll", n)->lit());
        EXPECT_EQ(Indicator("shaInPoll", n)->stamp(), 60000u);
    }
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(Indicator("shCntPoll", n)->lit()) << "counters are not inputs";
}

// Bars are clamped to 0..1023 while the text keeps the raw value: 2000 shows 16.3 V with bar 1023,
// and -5 gives bar 0.
TEST_F(InputsDisplay, BarsStayInsideTheirRange) {
    ShowInputsReply("INPUTS_STATE:0,0,0,0,0,0,0,0,2000,-5,1023,0;", 4);
    EXPECT_EQ(Text("lblAinVal1"), QStringLiteral("2000 (16.3 В)"));
    EXPECT_EQ(Bar(1), 1023);
    EXPECT_EQ(Bar(2), 0);
    EXPECT_EQ(Bar(3), 1023);
    ShowInputsReply("INPUTS_STATE:0,0,0,0,0,0,0,0,300,99999999999,0,0;", 4);
    EXPECT_EQ(Bar(1), 300);
    EXPECT_EQ(Bar(2), 1023);
    // 99999999999 saturates to the int32 maximum in the text and clamps to 1023 on the bar.
    EXPECT_EQ(Text("lblAinVal2"), QStringLiteral("2147483647 (50360639.0 В)"));
}

struct MultiplierCase {
    const char* edit;
    const char* expected;
};

void PrintTo(const MultiplierCase& c, std::ostream* os) {
    *os << c.edit;
}

class InputsMultiplier : public InputsTabFixture, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(InputsMultiplier, ReadWithTheSystemSeparator) {
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    SetEdit("edAin1Mult", QString::fromUtf8(GetParam().edit));
    SetEdit("edAin2Mult", QString::fromUtf8(GetParam().edit));
    ShowInputsReply("INPUTS_STATE:0,0,0,0,0,0,0,0,500,3,0,0;", 4);
    // lblAinCalc1 is 500 times the multiplier read from edAin1Mult.
    EXPECT_EQ(Text("lblAinCalc1"), QString::fromUtf8(GetParam().expected));
}

// "1,0", an unreadable text, an empty edit and "1.5" (the point is no separator here) all count as
// 1 and give 500; "2,5" gives 1250; "0,001" gives 0,5 with the locale's comma.
INSTANTIATE_TEST_SUITE_P(CommaLocale, InputsMultiplier,
                         ::testing::Values(MultiplierCase{"1,0", "500"}, MultiplierCase{"абв", "500"},
                                           MultiplierCase{"", "500"}, MultiplierCase{"2,5", "1250"},
                                           MultiplierCase{"0,001", "0,5"}, MultiplierCase{"1.5", "500"}));

TEST_F(InputsDisplay, SecondMultiplierAndDecimalProduct) {
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    SetEdit("edAin2Mult", QStringLiteral("0,5"));
    ShowInputsReply("INPUTS_STATE:0,0,0,0,0,0,0,0,0,3,0,0;", 4);
    // 3 x 0,5 = 1,5, and an analogue value of 0 gives 0 whatever its multiplier is.
    EXPECT_EQ(Text("lblAinCalc2"), QStringLiteral("1,5"));
    EXPECT_EQ(Text("lblAinCalc1"), QStringLiteral("0"));
}

TEST_F(InputsDisplay, PointLocaleReadsTheDesignTextAsNoNumber) {
    LocaleGuard english(QLocale::English, QLocale::UnitedStates);
    SetEdit("edAin2Mult", QStringLiteral("0.5"));
    ShowInputsReply("INPUTS_STATE:0,0,0,0,0,0,0,0,7,3,0,0;", 4);
    EXPECT_EQ(Text("lblAinCalc1"), QStringLiteral("7"));  // "1,0" is no number here: 1
    // With a point locale, "0.5" reads as a number: 3 x 0.5 = 1.5.
    EXPECT_EQ(Text("lblAinCalc2"), QStringLiteral("1.5"));
}

}  // namespace
