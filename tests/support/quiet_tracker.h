#pragma once
// A simulated tracker whose values stay as set (no live scenario), so tests see only their own exchanges.

#include <string>

#include "core/sim_api.h"

inline sim::DeviceId AddQuietTracker(const std::string& serial, int major, int minor) {
    sim::TrackerConfig config;
    config.serial = serial;
    config.firmwareMajor = major;
    config.firmwareMinor = minor;
    config.liveScenario = false;
    return sim::AddTracker(config);
}
