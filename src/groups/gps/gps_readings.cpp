#include "groups/gps/gps_readings.h"

#include "groups/gps/gps_names.h"

namespace gps {

const ReadingSet& Readings() {
    const QString degrees = QStringLiteral("°");
    static const ReadingSet set{
        .fix = {.key = QStringLiteral("gps.fix"),
                .tab = kTab,
                .name = QStringLiteral("GPS: координаты достоверны"),
                .control = kValidity,
                .kind = ReadingKind::State},
        .satellites = {.key = QStringLiteral("gps.satellites"),
                       .tab = kTab,
                       .name = QStringLiteral("GPS: используемые спутники"),
                       .control = kSatellites},
        .latitude = {.key = QStringLiteral("gps.lat"),
                     .tab = kTab,
                     .name = QStringLiteral("GPS: широта"),
                     .unit = degrees,
                     .control = kLatitude},
        .longitude = {.key = QStringLiteral("gps.lon"),
                      .tab = kTab,
                      .name = QStringLiteral("GPS: долгота"),
                      .unit = degrees,
                      .control = kLongitude},
        .antennaVolts = {.key = QStringLiteral("gps.antenna.v"),
                         .tab = kTab,
                         .name = QStringLiteral("GPS: питание антенны"),
                         .unit = QStringLiteral("В"),
                         .control = kAntennaVoltage},
        .antenna = {.key = QStringLiteral("gps.antenna"),
                    .tab = kTab,
                    .name = QStringLiteral("GPS: состояние антенны"),
                    .control = kAntennaStatus,
                    .kind = ReadingKind::TextCode},
    };
    return set;
}

ReadingDecls ReadingList() {
    const ReadingSet& r = Readings();
    return {&r.fix, &r.satellites, &r.latitude, &r.longitude, &r.antennaVolts, &r.antenna};
}

}  // namespace gps
