#include "groups/gps/utc_time.h"

#include <chrono>

UtcTexts UtcTextsOf(std::int64_t secondsSince1970) {
    using namespace std::chrono;
    const sys_seconds at{seconds{secondsSince1970}};
    // floor, not a cast: a time before 1970 belongs to the day that began before it.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{at - day};
    return {QString::asprintf("%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                              static_cast<unsigned>(date.month()), static_cast<int>(date.year())),
            QString::asprintf("%02d:%02d:%02d", static_cast<int>(time.hours().count()),
                              static_cast<int>(time.minutes().count()),
                              static_cast<int>(time.seconds().count()))};
}
