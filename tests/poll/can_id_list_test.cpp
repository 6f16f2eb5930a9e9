// The thread's list of CAN identifiers: one record each in the order of first appearance, found through
// its index, and the records marked fresh handed out in list order.
#include <gtest/gtest.h>

#include <vector>

#include "poll/group_records.h"

namespace {

// Keeps the order of the records, so the order Fresh() gives can be compared directly.
std::vector<std::uint32_t> Identifiers(const std::vector<const TCANId_V3*>& records) {
    std::vector<std::uint32_t> ids;
    for (const TCANId_V3* record : records) ids.push_back(record->Identifier);
    return ids;
}

// Storing 30 a second time overwrites DataA and DataB at index 0 without adding a record, so the
// size stays 2 and an unknown id such as 11 gives nullptr.
TEST(CanIdList, StoreAppendsNewIdentifiersAndUpdatesKnownOnesInPlace) {
    CanIdList list;
    list.Store(30, 1, 2);
    list.Store(10, 3, 4);
    list.Store(30, 5, 6);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Identifier, 30u);
    EXPECT_EQ(list[0].DataA, 5u);
    EXPECT_EQ(list[0].DataB, 6u);
    EXPECT_EQ(list[1].Identifier, 10u);
    ASSERT_NE(list.Find(10), nullptr);
    EXPECT_EQ(list.Find(10)->DataA, 3u);
    EXPECT_EQ(list.Find(11), nullptr);
}

// After ClearFresh, the stores of 1, 4, 1 and 6 mark three records. Fresh() lists them in list
// order (4 at index 1, 1 at index 4, 6 at index 5), not in store order, and 1 appears once
// although it was stored twice.
TEST(CanIdList, FreshRecordsComeInListOrderOnceEach) {
    CanIdList list;
    for (std::uint32_t id : {5u, 4u, 3u, 2u, 1u}) list.Store(id, 0, 0);
    list.ClearFresh();
    list.Store(1, 0, 0);
    list.Store(4, 0, 0);
    list.Store(1, 9, 9);
    list.Store(6, 0, 0);
    EXPECT_EQ(Identifiers(list.Fresh()), (std::vector<std::uint32_t>{4, 1, 6}));
    // Fresh() does not consume the marks; only ClearFresh does.
    EXPECT_EQ(list.Fresh().size(), 3u) << "asking twice gives the same";
    list.ClearFresh();
    EXPECT_TRUE(list.Fresh().empty());
    for (const TCANId_V3& record : list) EXPECT_FALSE(record.Fresh) << record.Identifier;
}

// Clearing Fresh through the pointer Find returns drops the record from Fresh(). Storing it again
// marks it once more, and it comes back in list order ahead of 2.
TEST(CanIdList, AMarkClearedByHandIsNotHandedOut) {
    CanIdList list;
    list.Store(1, 0, 0);
    list.Store(2, 0, 0);
    list.Find(1)->Fresh = false;
    EXPECT_EQ(Identifiers(list.Fresh()), (std::vector<std::uint32_t>{2}));
    list.Store(1, 0, 0);
    EXPECT_EQ(Identifiers(list.Fresh()), (std::vector<std::uint32_t>{1, 2}));
}

// clear drops the index and the marks along with the records, and a later Store starts a fresh
// list.
TEST(CanIdList, ClearEmptiesListIndexAndMarks) {
    CanIdList list;
    list.Store(7, 1, 1);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Find(7), nullptr);
    EXPECT_TRUE(list.Fresh().empty());
    list.Store(8, 0, 0);
    EXPECT_EQ(Identifiers(list.Fresh()), (std::vector<std::uint32_t>{8}));
}

// Many identifiers: each stays where it first appeared and is found by its index.
TEST(CanIdList, ThousandsOfIdentifiersKeepTheirPlaces) {
    CanIdList list;
    // 7919 and 5000 share no factor, so (i * 7919) % 5000 takes each residue from 0 to 4999
    // exactly once (i=1 gives 2919, i=2 gives 838). That makes 5000 distinct ids, each stored
    // once, with DataA equal to its position.
    for (std::uint32_t i = 0; i < 5000; ++i) list.Store(0x18000000u + (i * 7919u) % 5000u, i, 0);
    ASSERT_EQ(list.size(), 5000u);
    for (std::uint32_t i = 0; i < 5000; ++i) {
        const std::uint32_t id = 0x18000000u + (i * 7919u) % 5000u;
        EXPECT_EQ(list[i].Identifier, id);
        ASSERT_NE(list.Find(id), nullptr);
        EXPECT_EQ(list.Find(id)->DataA, i);
    }
}

}  // namespace
