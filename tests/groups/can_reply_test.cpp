/*
 * Checks ParseCanReply, which turns a "CAN_STATE:" reply into CanFrame records of three
 * hexadecimal fields each, read in the order identifier, dataA, dataB. A table of named replies
 * fixes how prefixes, separators, field widths, malformed fields, embedded zero bytes and text
 * after the semicolon are read. A second test cuts one reply at every length. A third builds a
 * reply of 184 records that has to fit in kCanReplyCapacity and reads all of it.
 */
#include "groups/can/can_reply.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

// Beside the record's own namespace, where the test framework looks for it.
void PrintTo(const CanFrame& f, std::ostream* os) {
    *os << std::hex << std::uppercase << "{" << f.identifier << "," << f.dataA << "," << f.dataB << "}";
}

namespace {

using namespace std::string_literals;
using Records = std::vector<CanFrame>;

// One table row holds a label, the reply text and the records ParseCanReply must return for it, in
// order.
struct ReplyCase {
    const char* what;
    std::string reply;
    Records records;
};

// The test framework finds this overload beside ReplyCase, so failure messages print the label
// alone rather than the whole reply.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.what;
}

class CanReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(CanReply, ReadsTheRecordsItShould) {
    EXPECT_EQ(ParseCanReply(GetParam().reply), GetParam().records);
}

// These records match the first two triples used in the replies below, field for field.
const CanFrame kCcvs{0x18FEF100, 0x00201F00, 0xFFFFFFFF};
const CanFrame kEec1{0x0CF00400, 0x4E200000, 0xFFFFFF7D};

// A few rows need their numbers. "0x18FEF100" is ten characters, so a width of eight takes
// "0x18FEF1" and leaves "00" where the comma belongs, which ends the record. "-1" reads as
// 0xFFFFFFFF. "1,2,3" at the very end gives nothing, because its one-digit last field could have
// been cut. The zero-byte row splits its literal right after \0 so the digits that follow don't
// join the escape. It uses the s suffix so that the std::string keeps the bytes past the zero.
INSTANTIATE_TEST_SUITE_P(
    Table, CanReply,
    ::testing::Values(
        ReplyCase{"one record", "CAN_STATE:18FEF100,00201F00,FFFFFFFF;", {kCcvs}},
        ReplyCase{"two records",
                  "CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF00400,4E200000,FFFFFF7D;",
                  {kCcvs, kEec1}},
        ReplyCase{"no records", "CAN_STATE:;", {}}, ReplyCase{"nothing after the colon", "CAN_STATE:", {}},
        ReplyCase{"two fields only", "CAN_STATE:18FEF100,00201F00;", {}},
        ReplyCase{"lower-case digits", "CAN_STATE:18fef100,00201f00,ffffffff;", {kCcvs}},
        ReplyCase{"no closing semicolon",
                  "CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF00400,4E200000,FFFFFF7D",
                  {kCcvs, kEec1}},
        ReplyCase{
            "ends inside the next record", "CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF00400,4E2", {kCcvs}},
        ReplyCase{"ends on a separator", "CAN_STATE:18FEF100,00201F00,FFFFFFFF,", {kCcvs}},
        ReplyCase{"a malformed record keeps the ones before it",
                  "CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF00400,XYZ,FFFFFF7D,0CF00400,4E200000,FFFFFF7D;",
                  {kCcvs}},
        ReplyCase{"first record malformed", "CAN_STATE:,18FEF100,00201F00,FFFFFFFF;", {}},
        ReplyCase{"records after the semicolon are not read",
                  "CAN_STATE:18FEF100,00201F00,FFFFFFFF;0CF00400,4E200000,FFFFFF7D;",
                  {kCcvs}},
        ReplyCase{"short fields", "CAN_STATE:1,2,3;", {CanFrame{1, 2, 3}}},
        ReplyCase{"short last field at the end of the text: cut", "CAN_STATE:1,2,3", {}},
        ReplyCase{"a day trip cut inside its third field is dropped",
                  "CAN_STATE:18FEF100,00201F00,FFFFFFFF,18FEC100,000F4240,0001E",
                  {kCcvs}},
        ReplyCase{"the same field whole",
                  "CAN_STATE:18FEC100,000F4240,0001E240;",
                  {CanFrame{0x18FEC100, 0x000F4240, 0x0001E240}}},
        ReplyCase{"a last field ended by another byte is not cut", "CAN_STATE:1,2,3x", {CanFrame{1, 2, 3}}},
        ReplyCase{"blanks, sign and 0x as scanf takes them",
                  "CAN_STATE: 0x18FEF1,\t+201F00,-1;",
                  {CanFrame{0x18FEF1, 0x201F00, 0xFFFFFFFF}}},
        ReplyCase{"the width counts 0x", "CAN_STATE:0x18FEF100,00201F00,FFFFFFFF;", {}},
        ReplyCase{"a ninth digit ends the record", "CAN_STATE:18FEF1001,00201F00,FFFFFFFF;", {}},
        ReplyCase{"trailing bytes of a field are stepped over",
                  "CAN_STATE:18FEF100,00201F00,FFFFFFFFxx,0CF00400,4E200000,FFFFFF7D;",
                  {kCcvs, kEec1}},
        ReplyCase{"other prefix", "CAN_STATUS:18FEF100,00201F00,FFFFFFFF;", {}},
        ReplyCase{"prefix cut short", "CAN_STAT", {}}, ReplyCase{"empty", "", {}},
        ReplyCase{"a zero byte ends the text scanf sees",
                  "CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF0\0"
                  "0400,4E200000,FFFFFF7D;"s,
                  {kCcvs}}));

// A reply cut off anywhere gives exactly the records received whole before the cut, in their order: the read
// position stays inside the text it was given, and a record whose last field the cut went through is dropped
// rather than read with fewer digits. A last field shorter than eight digits is whole only with what ends it.
TEST(CanReplyCut, AnyCutKeepsTheWholeRecordsBeforeItAndNothingElse) {
    const std::string whole = "CAN_STATE:18FEF100,00201F00,FFFFFFFF,0CF00400,4E200000,FFFFFF7D,18FEEE00,1,2;";
    const Records all = {kCcvs, kEec1, CanFrame{0x18FEEE00, 1, 2}};
    // "CAN_STATE:" is 10 characters and each eight-digit record is 26, so the first record is
    // whole at 36 and the second, after its comma, at 63. The third ends in the one-digit field
    // "2" at 76 but counts only at 77, once the semicolon shows that field ended.
    const std::size_t ends[] = {36, 63, 77};  // where each record is known whole
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        // A copy of exactly the cut length, so that reading past it is an overrun the sanitizer sees.
        const std::string cut = whole.substr(0, length);
        std::size_t complete = 0;
        // This counts the record ends at or before the cut; a length of 70, for example, gives 2.
        for (std::size_t end : ends) complete += length >= end ? 1 : 0;
        // The expected list is the first complete records of all, and the cut length is printed
        // with any failure.
        EXPECT_EQ(ParseCanReply(cut), Records(all.begin(), all.begin() + static_cast<long>(complete)))
            << length;
    }
}

TEST(CanReplyLength, AFullReplyOfAboutOneHundredEightyRecordsIsReadWhole) {
    std::string reply = "CAN_STATE:";
    Records want;
    // Every field is written with eight digits, so each record takes 26 characters plus a
    // separating comma. The prefix, 184 records and the semicolon make 4978 characters.
    for (std::uint32_t i = 0; i < 184; ++i) {
        // The identifier, dataA (i * 3) and dataB (~i) all differ per record, so a record that is
        // dropped, repeated or read out of order changes the list.
        const CanFrame frame{0x18FF0000 + i, i * 3, ~i};
        char text[32];
        std::snprintf(text, sizeof text, "%s%08X,%08X,%08X", i ? "," : "", frame.identifier, frame.dataA,
                      frame.dataB);
        reply += text;
        want.push_back(frame);
    }
    reply += ";";
    // The test stops here if the built reply is longer than the parser's capacity, so the
    // comparison only runs on a reply the parser is meant to take whole.
    ASSERT_LE(reply.size(), kCanReplyCapacity);
    EXPECT_EQ(ParseCanReply(reply), want);
}

}  // namespace
