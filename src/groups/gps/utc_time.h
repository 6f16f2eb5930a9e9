#pragma once
// Calendar texts of a time given in seconds since 1970-01-01 00:00:00 UTC. Pure.

#include <QString>
#include <cstdint>

struct UtcTexts {
    QString date;  // "18.06.2012": day, month, year
    QString time;  // "06:13:20"
};

// Any value, negative ones being times before 1970, in the proleptic Gregorian calendar.
UtcTexts UtcTextsOf(std::int64_t secondsSince1970);
