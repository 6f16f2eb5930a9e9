#pragma once
// Least spacing of each step of the poll cycle, in ms: a step is due when more than its interval has passed
// since its last run. What shows a group's readings over time (the trend window) sizes its history by them.

#include <cstdint>

namespace poll_intervals {

inline constexpr std::uint32_t kInputsMs = 250;
inline constexpr std::uint32_t kCountersMs = 10000;
inline constexpr std::uint32_t kLlsMs = 2000;
inline constexpr std::uint32_t kIButtonsMs = 200;
inline constexpr std::uint32_t kTemperaturesMs = 5000;
inline constexpr std::uint32_t kCanMs = 500;
inline constexpr std::uint32_t kSyncMs = 50;
inline constexpr std::uint32_t kGpsMs = 1000;

}  // namespace poll_intervals
