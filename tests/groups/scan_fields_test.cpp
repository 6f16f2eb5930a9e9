/*
 * Table-driven tests of ScanFields, which reads text against a scanf-style format into an
 * eight-slot int32 array and returns how many fields it converted. Each case gives the text, the
 * format, the expected count and the values expected in the leading slots. The cases cover prefix
 * matching from the first byte, signs and whitespace, stopping at the first mismatch, a zero byte
 * ending the text, clamping at the int32 limits, hex bit patterns, field widths and a full output.
 */
#include "base/scan_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

struct ScanCase {
    const char* name;
    std::string text;
    const char* format;
    // The return value ScanFields must give, which may be less than the number of conversions in
    // the format.
    int count;
    // Only these leading slots are compared, so a case with an empty list checks the count alone.
    std::vector<std::int32_t> values;
};

// Lets gtest print a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class ScanFieldsTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanFieldsTable, ConvertsByScanfRules) {
    const ScanCase& c = GetParam();
    // Eight zeroed slots: the OutputFullStops case gives nine fields and expects the count to stop
    // at 8.
    std::array<std::int32_t, 8> out{};
    const int count = ScanFields(c.text, c.format, out);
    ASSERT_EQ(count, c.count);
    // The message numbers fields from 1, so "field 2" means out[1].
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(out[i], c.values[i]) << "field " << i + 1;
}

// The name lambda turns each case's name into the test name, so every name must be a distinct
// valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanFieldsTable,
    ::testing::Values(
        ScanCase{"AllFields", "P:1,2,3;", "P:%d,%d,%d;", 3, {1, 2, 3}},
        ScanCase{"NoClosingSemicolon", "P:1,2,3", "P:%d,%d,%d;", 3, {1, 2, 3}},
        ScanCase{"SignsAndLeadingSpace", "P: -4,+5,\t\n6", "P:%d,%d,%d", 3, {-4, 5, 6}},
        ScanCase{"SpaceBeforeCommaStops", "P:1 ,2", "P:%d,%d", 1, {1}},
        ScanCase{"PrefixFromFirstByte", " P:1,2", "P:%d,%d", 0, {}},
        ScanCase{"PrefixMismatch", "Q:1,2", "P:%d,%d", 0, {}},
        ScanCase{"SignWithoutDigits", "P:1,-,3", "P:%d,%d,%d", 1, {1}},
        ScanCase{"StopsAtLetters", "P:12ab,3", "P:%d,%d", 1, {12}},
        ScanCase{"WrongSeparator", "P:1;2", "P:%d,%d", 1, {1}},
        ScanCase{"EndsAtZeroByte", std::string("P:1,2\0,3", 8), "P:%d,%d,%d", 2, {1, 2}},
        ScanCase{"EmptyText", "", "P:%d", 0, {}},
        ScanCase{"Int32Limits", "P:2147483647,-2147483648", "P:%d,%d", 2, {INT32_MAX, INT32_MIN}},
        ScanCase{"Int32Edges",
                 "P:-2147483648,-2147483647,2147483647,2147483648",
                 "P:%d,%d,%d,%d",
                 4,
                 {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX}},
        ScanCase{
            "AboveRangeSaturates", "P:2147483648,99999999999999999999", "P:%d,%d", 2, {INT32_MAX, INT32_MAX}},
        ScanCase{"BelowRangeSaturates",
                 "P:-2147483649,-99999999999999999999",
                 "P:%d,%d",
                 2,
                 {INT32_MIN, INT32_MIN}},
        ScanCase{"HexFields", "P:1A2B,0xff,-1", "P:%x,%x,%x", 3, {0x1A2B, 0xFF, -1}},
        ScanCase{"HexBitPattern", "P:FFFFFFFF,123456789", "P:%x,%x", 2, {-1, -1}},
        ScanCase{"HexWidth", "P:0000ABCD12345678", "P:%08X%08X", 2, {0xABCD, 0x12345678}},
        ScanCase{"FormatSpaceMatchesAnySpace", "P  :7", "P :%d", 1, {7}},
        ScanCase{"FormatSpaceMatchesNoSpace", "P:7", "P :%d", 1, {7}},
        ScanCase{"OutputFullStops",
                 "P:1,2,3,4,5,6,7,8,9",
                 "P:%d,%d,%d,%d,%d,%d,%d,%d,%d",
                 8,
                 {1, 2, 3, 4, 5, 6, 7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
