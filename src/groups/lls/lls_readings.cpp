/*
 * Declares the three LLS readings once, in a function-local static built on the first call, and
 * lists them in tab order. Each key, display name and control name carries a %1 that takes the
 * sensor number, across kSensorCount instances.
 */
#include "groups/lls/lls_readings.h"

#include "base/phrase.h"
#include "groups/lls/lls_names.h"

namespace lls {

const ReadingSet& Readings() {
    // The seen reading is a State rather than a measured number, and it points at the level label,
    // since the level is what shows whether the sensor answers.
    static const ReadingSet set{
        .level = {.key = QStringLiteral("lls.%1.level"),
                  .tab = kTab,
                  .name = Phrase("lls", "Датчик LLS %1, уровень"),
                  .control = QStringLiteral("lblLLSLevel%1"),
                  .count = kSensorCount},
        .temperature = {.key = QStringLiteral("lls.%1.temp"),
                        .tab = kTab,
                        .name = Phrase("lls", "Датчик LLS %1, температура"),
                        .unit = QStringLiteral("°C"),
                        .control = QStringLiteral("lblLLSTemp%1"),
                        .count = kSensorCount},
        .seen = {.key = QStringLiteral("lls.%1.seen"),
                 .tab = kTab,
                 .name = Phrase("lls", "Датчик LLS %1 отвечает"),
                 .control = QStringLiteral("lblLLSLevel%1"),
                 .kind = ReadingKind::State,
                 .count = kSensorCount},
    };
    return set;
}

ReadingDecls ReadingList() {
    // These pointers refer to the static set, so they stay valid for the rest of the run.
    return {&Readings().level, &Readings().temperature, &Readings().seen};
}

}  // namespace lls
