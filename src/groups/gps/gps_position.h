#pragma once
// A coordinate in degrees and minutes, as the GPS tab and the map link write it. Pure.

#include <QString>
#include <cstdint>

struct DegreesMinutes {
    std::int64_t degrees = 0;
    std::int64_t minutes = 0;   // whole minutes, 0..59
    std::int64_t fraction = 0;  // of the minute, in hundred-thousandths: 0..99999
    char hemisphere = 'N';
};

enum class Axis { Latitude, Longitude };

// A coordinate in millionths of a degree: the hemisphere from its sign (N/E from 0 up, S/W below), the rest
// from its magnitude, whole-number divisions throughout. The magnitude is taken in 64 bits, so the most
// negative reading is a coordinate like any other.
DegreesMinutes ToDegreesMinutes(std::int32_t millionths, Axis axis);

// "55 9,01236 N": the comma is part of the text, whatever the system's separator.
QString CoordinateText(const DegreesMinutes& position);

// The web map's query value "55+9.01236+N,37+36.49998+E".
QString MapQueryValue(const DegreesMinutes& latitude, const DegreesMinutes& longitude);

// The map link: the service's base address (scheme and host), its search path and the query value.
QString MapLink(const QString& base, const DegreesMinutes& latitude, const DegreesMinutes& longitude);
