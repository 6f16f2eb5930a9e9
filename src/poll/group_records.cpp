/*
 * Keeps CAN records in a vector with an identifier-to-position map beside it. It also keeps a list
 * of the positions Store marked fresh, so Fresh and ClearFresh touch only those.
 */
#include "poll/group_records.h"

#include <algorithm>

TCANId_V3* CanIdList::Find(std::uint32_t identifier) {
    const auto it = index_.find(identifier);
    return it == index_.end() ? nullptr : &records_[it->second];
}

TCANId_V3& CanIdList::Upsert(std::uint32_t identifier) {
    if (TCANId_V3* found = Find(identifier)) return *found;
    // The map takes the position before the push_back, so it names the new record. Records are
    // never removed, so stored positions stay right.
    index_.emplace(identifier, records_.size());
    records_.push_back(TCANId_V3{identifier, 0, 0, false});
    return records_.back();
}

TCANId_V3& CanIdList::Store(std::uint32_t identifier, std::uint32_t dataA, std::uint32_t dataB) {
    TCANId_V3& record = Upsert(identifier);
    record.DataA = dataA;
    record.DataB = dataB;
    if (!record.Fresh) {
        record.Fresh = true;
        // The position is derived from the record's address. Only a record going from unmarked to
        // marked is listed, so repeated Stores of one identifier add one entry.
        marked_.push_back(static_cast<std::size_t>(&record - records_.data()));
    }
    return record;
}

std::vector<const TCANId_V3*> CanIdList::Fresh() {
    // A mark cleared through begin() and then set again by Store can list a position twice, so
    // marked_ is sorted into list order and deduplicated. The Fresh test below drops positions
    // cleared that way.
    std::sort(marked_.begin(), marked_.end());
    marked_.erase(std::unique(marked_.begin(), marked_.end()), marked_.end());
    std::vector<const TCANId_V3*> fresh;
    fresh.reserve(marked_.size());
    for (std::size_t position : marked_) {
        if (records_[position].Fresh) fresh.push_back(&records_[position]);
    }
    return fresh;
}

void CanIdList::ClearFresh() {
    for (std::size_t position : marked_) records_[position].Fresh = false;
    marked_.clear();
}

void CanIdList::clear() {
    // All three containers are emptied together, so no stale position or index survives into the
    // new list.
    records_.clear();
    index_.clear();
    marked_.clear();
}
