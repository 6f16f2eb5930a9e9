#pragma once
// A D2XX table that passes every call through to the simulator's table and records the calls the tests
// look at: writes (one entry per call, so pieces show), openings, time-out and latency settings, reads,
// status looks, closings and device counts.
// One spy per process at a time; install it with Install() and read the record from the test thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "d2xx/d2xx_api.h"

namespace spy {

struct Record {
    std::vector<std::string> writes;
    std::vector<int> opens;                 // index of every FT_Open
    std::vector<d2xx::Status> openResults;  // its status
    std::vector<std::pair<d2xx::Dword, d2xx::Dword>> timeouts;
    std::vector<d2xx::Dword> reads;  // bytes asked for by every FT_Read
    int resets = 0;
    int closes = 0;
    int counts = 0;                       // FT_ListDevices calls that asked for the number of devices
    int statusLooks = 0;                  // FT_GetStatus calls
    std::vector<std::uint8_t> latencies;  // every FT_SetLatencyTimer's value
    // The first call made on the device after each successful FT_Open ("FT_SetLatencyTimer", ...).
    std::vector<std::string> firstAfterOpen;
    // Writes, reads (with the bytes they delivered), resets and closings in the order they were made:
    // "write:TEXT", "read:TEXT", "reset", "close".
    std::vector<std::string> calls;
};

// Builds the spy table over the simulator's table and clears the record.
const D2xxApi& Install();
Record Snapshot();
void Clear();

}  // namespace spy
