#pragma once
// Records the poll thread keeps for the groups between requests: the 1-Wire devices found and the CAN
// identifiers seen. Each carries a Fresh mark set by the request and cleared by the display.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A 1-Wire device found by a search.
struct TOWDevice {
    std::string Address;       // eight bytes as listed, "%02X" each
    std::string ShownAddress;  // the same bytes, last listed first
    std::int32_t Family = 0;   // 1 (iButton) or 40 (temperature sensor): the search that found it first
    std::int32_t Reading = 0;  // last accepted temperature reading; 0: none
    bool Fresh = false;
    std::uint32_t SeenAt = 0;  // tick of creation, or of the last repeated announcement of an iButton
};

// A CAN identifier seen in a CAN reply.
struct TCANId_V3 {
    std::uint32_t Identifier = 0;
    std::uint32_t DataA = 0;  // data bytes 1..4, byte 1 lowest
    std::uint32_t DataB = 0;  // data bytes 5..8, byte 5 lowest
    bool Fresh = false;
};

// The CAN identifiers in the order they first appeared, one record each, never removed; an index beside the
// list keeps the lookup by identifier fast however many identifiers the bus carries, and the positions
// marked fresh are kept too, so that a display walks only those.
class CanIdList {
  public:
    TCANId_V3* Find(std::uint32_t identifier);
    // The record of identifier, appended (not fresh, data zero) when it is new.
    TCANId_V3& Upsert(std::uint32_t identifier);
    // A record of a reply: appended when new, else updated in place; either way marked fresh.
    TCANId_V3& Store(std::uint32_t identifier, std::uint32_t dataA, std::uint32_t dataB);

    // The records marked fresh by Store and not cleared since, in list order. Valid until the next Store.
    std::vector<const TCANId_V3*> Fresh();
    // Clears the marks of every record Store marked.
    void ClearFresh();

    std::vector<TCANId_V3>::iterator begin() { return records_.begin(); }
    std::vector<TCANId_V3>::iterator end() { return records_.end(); }
    std::vector<TCANId_V3>::const_iterator begin() const { return records_.begin(); }
    std::vector<TCANId_V3>::const_iterator end() const { return records_.end(); }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const TCANId_V3& operator[](std::size_t i) const { return records_[i]; }
    void clear();

  private:
    std::vector<TCANId_V3> records_;
    std::unordered_map<std::uint32_t, std::size_t> index_;
    std::vector<std::size_t> marked_;  // positions Store marked fresh, possibly out of order
};
