/*
 * Checks how the MainForm value is read and written. ParseMainFormValue reads up to nine
 * comma-separated integers, stopping at the first text that does not fit, and returns how many it
 * read with zeros in the rest; FormatMainFormValue writes nine numbers back, and the two
 * round-trip.
 */
#include "app/main_form_value.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Input text, the count expected and all nine numbers, unread ones zero.
struct ValueCase {
    const char* text;
    int count;
    std::array<int, 9> numbers;
};

class MainFormValueParse : public ::testing::TestWithParam<ValueCase> {};

TEST_P(MainFormValueParse, ReadsLikeScanf) {
    const ValueCase& c = GetParam();
    const MainFormValue v = ParseMainFormValue(QByteArray(c.text));
    EXPECT_EQ(v.count, c.count) << c.text;
    EXPECT_EQ(v.numbers, c.numbers) << c.text;
}

// Out-of-range numbers clamp to INT_MAX and INT_MIN, a tenth number is ignored, and "5x" counts
// the 5 and then stops.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainFormValueParse,
    ::testing::Values(
        ValueCase{"100,200,800,550", 4, {100, 200, 800, 550, 0, 0, 0, 0, 0}},
        ValueCase{"100,200,800,550,1,0,1,0,1", 9, {100, 200, 800, 550, 1, 0, 1, 0, 1}},
        ValueCase{"abc", 0, {}}, ValueCase{"", 0, {}},
        ValueCase{"100,200,800", 3, {100, 200, 800, 0, 0, 0, 0, 0, 0}},
        // blanks and a sign before a number are part of it; a blank before a comma ends the scan
        ValueCase{" -5, +7,\t9,10", 4, {-5, 7, 9, 10, 0, 0, 0, 0, 0}},
        ValueCase{"1,2 ,3,4", 2, {1, 2, 0, 0, 0, 0, 0, 0, 0}},
        ValueCase{"1,2,3,4,5x,6", 5, {1, 2, 3, 4, 5, 0, 0, 0, 0}},
        ValueCase{"1;2;3;4", 1, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        ValueCase{"1,2,3,4,1,1,1,1,1,99", 9, {1, 2, 3, 4, 1, 1, 1, 1, 1}},
        ValueCase{"1,2,3,-,4", 3, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
        ValueCase{"99999999999,-99999999999,3,4", 4, {INT_MAX, INT_MIN, 3, 4, 0, 0, 0, 0, 0}}));

TEST(MainFormValueFormat, WritesNineNumbersAndReadsBack) {
    const std::array<int, 9> numbers = {-10, 20, 794, 512, 1, 0, 1, 0, 1};
    const QByteArray text = FormatMainFormValue(numbers);
    EXPECT_EQ(text, "-10,20,794,512,1,0,1,0,1");
    const MainFormValue back = ParseMainFormValue(text);
    EXPECT_EQ(back.count, 9);
    EXPECT_EQ(back.numbers, numbers);
}

}  // namespace
