#pragma once
// The tracker's reply to "CAN_TEST": "CAN_STATE:" and a flat run of hexadecimal fields, three per record
// (identifier, data bytes 1..4, data bytes 5..8), closed by ";". Pure: no I/O, no widgets.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/reply_end.h"
#include "groups/can/can_frame.h"

inline constexpr char kCanCommand[] = "CAN_TEST";
inline constexpr std::uint32_t kCanReplyCapacity = 5000;  // about 180 records
inline constexpr std::uint32_t kCanReplyTimeoutMs = 200;
inline constexpr ReplyEnd kCanReplyEnd = ReplyEnd::Semicolon;
// The search commands' acknowledgements ("SEARCH_STARTED" and its kin), read as acknowledgements (no end
// mark, a known text); 30 bytes, 200 ms.
inline constexpr std::uint32_t kCanSearchReplyCapacity = 30;
inline constexpr std::uint32_t kCanSearchTimeoutMs = 200;

// The records of a reply in their order. Each is read by scanf rules with "%08X,%08X,%08X" from the read
// position, which then moves over three separators; reading stops at ";", at the end of the text or at the
// first record that does not convert (the records before it count). A record whose last field runs into the
// end of the text with fewer than eight characters was cut and is dropped as well. Empty for a reply without
// the prefix. Never reads beyond the text, whatever its bytes.
std::vector<CanFrame> ParseCanReply(std::string_view text);
