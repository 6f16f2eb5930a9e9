/*
 * Tests ParseVersionText, FormatVersionText and the program-wide ProgramVersion filled by
 * ReadProgramVersion. The table shows parsing takes at most three leading dotted numbers, ignores
 * any beyond them, and stops at the first part that is not a number, leaving the rest zero:
 * "4.x.9" gives 4.0.0 and "v1.2.3" gives 0.0.0. Null text gives zeros too.
 */
#include <gtest/gtest.h>

#include "app/program_version.h"

namespace {

struct VersionCase {
    const char* text;
    unsigned major, minor, release;
};

class VersionText : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionText, ReadsUpToThreeNumbers) {
    const VersionCase& c = GetParam();
    const VersionNumbers v = ParseVersionText(c.text);
    EXPECT_EQ(v.major, c.major);
    EXPECT_EQ(v.minor, c.minor);
    EXPECT_EQ(v.release, c.release);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionText,
                         ::testing::Values(VersionCase{"1.3.0", 1, 3, 0}, VersionCase{"2.5", 2, 5, 0},
                                           VersionCase{"1.3.0.1", 1, 3, 0}, VersionCase{"7", 7, 0, 0},
                                           VersionCase{"", 0, 0, 0}, VersionCase{"v1.2.3", 0, 0, 0},
                                           VersionCase{"4.x.9", 4, 0, 0},
                                           VersionCase{"10.20.30", 10, 20, 30}));

TEST(VersionText, NullTextGivesZeros) {
    const VersionNumbers v = ParseVersionText(nullptr);
    EXPECT_EQ(FormatVersionText(v), "0.0.0");
}

TEST(VersionText, FormatsThreeNumbersWithPoints) {
    EXPECT_EQ(FormatVersionText({1, 3, 0}), "1.3.0");
    EXPECT_EQ(FormatVersionText({12, 0, 345}), "12.0.345");
    // The largest 32-bit unsigned value is printed in full.
    EXPECT_EQ(FormatVersionText({4294967295u, 0, 1}), "4294967295.0.1");
}

TEST(ProgramVersionTest, ComesFromTheProjectVersion) {
    // ReadProgramVersion must run first to fill ProgramVersion; its text must equal
    // ORV_VERSION_TEXT, and the numbers are pinned to 1.3.0 here as well.
    ReadProgramVersion();
    EXPECT_EQ(FormatVersionText(ProgramVersion), QStringLiteral(ORV_VERSION_TEXT));
    EXPECT_EQ(ProgramVersion.major, 1u);
    EXPECT_EQ(ProgramVersion.minor, 3u);
    EXPECT_EQ(ProgramVersion.release, 0u);
}

}  // namespace
