#pragma once
// The bound of the poll thread's 1-Wire device list (OwDevices): records are never removed otherwise, and
// every garbled address a search lists would add one for as long as polling runs.

#include <cstddef>
#include <span>
#include <vector>

#include "groups/onewire/onewire_reply.h"
#include "poll/group_records.h"

inline constexpr std::size_t kOwDeviceLimit = 64;

// Makes room for one more record when devices holds kOwDeviceLimit: drops the key (iButton) found first
// among those the running search did not list (listed: its addresses); without one, the temperature sensor
// found first among those it did not list; without one either (a search lists fewer than the bound), the
// record found first. A device on the bus is thus kept while a garbled address or one gone from the bus
// goes, and a key before a sensor.
void MakeRoomForOwDevice(std::vector<TOWDevice>& devices, std::span<const OwAddress> listed);
