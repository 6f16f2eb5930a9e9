#pragma once
// Readings of the GPS receiver, declared once: keys, names, units and the controls that show them. The
// display names are all here, for a translation to wrap.

#include "base/readings.h"

namespace gps {

struct ReadingSet {
    ReadingDecl fix;           // gps.fix: the coordinates and time can be trusted, 0 or 1
    ReadingDecl satellites;    // gps.satellites: satellites used
    ReadingDecl latitude;      // gps.lat: degrees, negative south
    ReadingDecl longitude;     // gps.lon: degrees, negative west
    ReadingDecl antennaVolts;  // gps.antenna.v: the antenna's supply
    ReadingDecl antenna;  // gps.antenna: 1 connected, 2 absent, 3 short-circuited (the pictures' numbers)
};

// The codes of the antenna's states, as its reading carries them.
inline constexpr const char* kAntennaConnected = "connected";
inline constexpr const char* kAntennaAbsent = "absent";
inline constexpr const char* kAntennaShorted = "shorted";

const ReadingSet& Readings();
// The same, in the tab's order.
ReadingDecls ReadingList();

}  // namespace gps
