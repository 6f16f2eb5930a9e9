/*
 * Declares each GPS reading once: its key, the tab and control that show it, a display name taken
 * through Phrase, a unit where it has one and, for the fix and the antenna, a kind. Readings
 * builds the set on its first call and returns that same object on every later call. ReadingList
 * gives pointers into that set.
 */
#include "groups/gps/gps_readings.h"

#include "base/phrase.h"
#include "groups/gps/gps_names.h"

namespace gps {

const ReadingSet& Readings() {
    const QString degrees = QStringLiteral("°");
    // A function-local static, built once on the first call, so each Phrase here runs only at that
    // time.
    static const ReadingSet set{
        .fix = {.key = QStringLiteral("gps.fix"),
                .tab = kTab,
                .name = Phrase("gps", "GPS: координаты достоверны"),
                .control = kValidity,
                .kind = ReadingKind::State},
        .satellites = {.key = QStringLiteral("gps.satellites"),
                       .tab = kTab,
                       .name = Phrase("gps", "GPS: используемые спутники"),
                       .control = kSatellites},
        .latitude = {.key = QStringLiteral("gps.lat"),
                     .tab = kTab,
                     .name = Phrase("gps", "GPS: широта"),
                     .unit = degrees,
                     .control = kLatitude},
        .longitude = {.key = QStringLiteral("gps.lon"),
                      .tab = kTab,
                      .name = Phrase("gps", "GPS: долгота"),
                      .unit = degrees,
                      .control = kLongitude},
        .antennaVolts = {.key = QStringLiteral("gps.antenna.v"),
                         .tab = kTab,
                         .name = Phrase("gps", "GPS: питание антенны"),
                         .unit = Phrase("gps", "В"),
                         .control = kAntennaVoltage},
        .antenna = {.key = QStringLiteral("gps.antenna"),
                    .tab = kTab,
                    .name = Phrase("gps", "GPS: состояние антенны"),
                    .control = kAntennaStatus,
                    .kind = ReadingKind::TextCode},
    };
    return set;
}

ReadingDecls ReadingList() {
    const ReadingSet& r = Readings();
    // The pointers stay valid for the whole run because they point into the static set; their
    // order follows ReadingSet's fields.
    return {&r.fix, &r.satellites, &r.latitude, &r.longitude, &r.antennaVolts, &r.antenna};
}

}  // namespace gps
