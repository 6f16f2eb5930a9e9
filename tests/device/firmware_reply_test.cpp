/*
 * Checks that ParseFirmwareReply reads a reply as scanf would read the literal prefix followed by
 * an integer, a dot and another integer, refusing it unless both integers are converted. It also
 * checks that FirmwareVersionNumber gives major times 100 plus minor in wrapping unsigned
 * arithmetic. The cases run through one parameterised test and are named by their index.
 */
#include "device/firmware_reply.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct FirmwareCase {
    const char* text;
    bool accepted;
    int major;
    int minor;
    // Expected number, major * 100 + minor: both 3.09 and 3.9 give 309 because the minor is read
    // as a value, and +3.-1 gives 300 - 1 = 299.
    std::uint32_t number;
};

void PrintTo(const FirmwareCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FirmwareReplyTest : public ::testing::TestWithParam<FirmwareCase> {};

TEST_P(FirmwareReplyTest, ReadsLikeScanf) {
    const FirmwareCase& c = GetParam();
    const auto numbers = ParseFirmwareReply(c.text);
    ASSERT_EQ(numbers.has_value(), c.accepted) << c.text;
    if (!c.accepted) return;
    EXPECT_EQ(numbers->major, c.major);
    EXPECT_EQ(numbers->minor, c.minor);
    // For -1.0, -1 * 100 + 0 is -100, which as a 32-bit unsigned value is 0xFFFFFF9C.
    EXPECT_EQ(FirmwareVersionNumber(*numbers), c.number);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FirmwareReplyTest,
    ::testing::Values(FirmwareCase{"KTVR-3.09", true, 3, 9, 309}, FirmwareCase{"KTVR-3.9", true, 3, 9, 309},
                      FirmwareCase{"KTVR-2.99xyz", true, 2, 99, 299},  // trailing text ignored
                      FirmwareCase{"KTVR- 3. 7", true, 3, 7, 307},     // blanks before a number
                      FirmwareCase{"KTVR-+3.-1", true, 3, -1, 299},    // signs, wrapping arithmetic
                      FirmwareCase{"KTVR--1.0", true, -1, 0, 0xFFFFFF9Cu},
                      FirmwareCase{"ktvr-3.09", false, 0, 0, 0},   // literal is case-sensitive
                      FirmwareCase{" KTVR-3.09", false, 0, 0, 0},  // no blank allowed before the literal
                      FirmwareCase{"KTVR-3", false, 0, 0, 0},      // one number converted
                      FirmwareCase{"KTVR-3,09", false, 0, 0, 0}, FirmwareCase{"KTVR-3.", false, 0, 0, 0},
                      FirmwareCase{"KTVR-.09", false, 0, 0, 0}, FirmwareCase{"KTVR", false, 0, 0, 0},
                      FirmwareCase{"", false, 0, 0, 0}, FirmwareCase{"KTVR-99999999999.1", false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<FirmwareCase>& info) {
        // Names run Reply0, Reply1 and so on, since texts such as the empty one cannot serve as
        // test names.
        return "Reply" + std::to_string(info.index);
    });  // does not fit: not converted

TEST(FirmwareReply, NullTextIsRefused) {
    EXPECT_FALSE(ParseFirmwareReply(nullptr).has_value());
}

}  // namespace
