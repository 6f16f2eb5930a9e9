#pragma once
// The poll thread's fields: its selections and end code, and the state the data groups keep between
// requests. The groups' steps and display routines read and write these.
//
// Ownership: the window's thread writes the selections, LLSAddress and OutputWish before the thread starts or
// inside the selection sync (the poll thread is blocked then); the poll thread writes ReplyText and the group
// state before it hands a display routine to the window's thread. No lock is needed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "poll/group_records.h"

inline constexpr std::size_t kOwConfigRecordSize = 476;

struct PollState {
    std::uint8_t HardwareVersion = 0;
    std::vector<TOWDevice> OwDevices;  // 1-Wire
    CanIdList CanIds;                  // CAN
    std::string ReplyText;             // the accepted reply, read by the display routine
    std::string CommandText;           // last 1-Wire command
    std::array<std::uint8_t, kOwConfigRecordSize> OwConfigRecord{};
    std::array<bool, 2> OutputWish{};       // outputs ticked in the window
    std::array<bool, 2> OutputConfirmed{};  // outputs last acknowledged by the tracker
    std::int32_t EndCode = 0;               // 0 stopped on request, 1 could not open, 2 no answer
    bool PollInputs = false;                // inputs and counters
    bool PollLls = false;
    bool PollCan = false;
    bool PollOw = false;
    bool PollGps = false;
    std::array<std::int32_t, 8> LLSAddress{};
    std::array<std::int32_t, 8> CounterTotal{};
};
