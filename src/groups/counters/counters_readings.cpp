/*
 * Declares the counters' two reading families once. Each has a %1 placeholder in its key, name and
 * control, and a count of kPanelCount instances.
 */
#include "groups/counters/counters_readings.h"

#include "base/phrase.h"
#include "groups/counters/counters_names.h"

namespace counters {

// This is a function-local static, built on the first call and then shared, so the pointers that
// ReadingList returns stay valid for the rest of the run.
const ReadingSet& Readings() {
    static const ReadingSet set{
        .total = {.key = QStringLiteral("counters.%1.total"),
                  .tab = kTab,
                  .name = Phrase("counters", "Счётчик %1"),
                  .control = QStringLiteral("lblInCnt%1"),
                  .count = kPanelCount},
        .frequency = {.key = QStringLiteral("counters.%1.freq"),
                      .tab = kTab,
                      .name = Phrase("counters", "Счётчик %1, частота"),
                      .unit = Phrase("counters", "Гц"),
                      .control = QStringLiteral("lblInFreq%1"),
                      .count = kPanelCount},
    };
    return set;
}

ReadingDecls ReadingList() {
    return {&Readings().total, &Readings().frequency};
}

}  // namespace counters
