#include "poll/group_records.h"

TCANId_V3* CanIdList::Find(std::uint32_t identifier) {
    const auto it = index_.find(identifier);
    return it == index_.end() ? nullptr : &records_[it->second];
}

TCANId_V3& CanIdList::Upsert(std::uint32_t identifier) {
    if (TCANId_V3* found = Find(identifier)) return *found;
    index_.emplace(identifier, records_.size());
    records_.push_back(TCANId_V3{identifier, 0, 0, false});
    return records_.back();
}

void CanIdList::clear() {
    records_.clear();
    index_.clear();
}
