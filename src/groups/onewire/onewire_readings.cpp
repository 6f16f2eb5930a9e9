/*
 * Declares the three 1-Wire readings once, in a function-local static, and hands out pointers to
 * them in the tab's order.
 */
#include "groups/onewire/onewire_readings.h"

#include "base/phrase.h"
#include "groups/onewire/onewire_names.h"

namespace onewire {

const ReadingSet& Readings() {
    // The static is built on the first call only. The two per-slot declarations carry count =
    // kSlotCount and a %1 in key, name and control, so one declaration stands for slots 1..8.
    static const ReadingSet set{
        .temperature = {.key = QStringLiteral("onewire.%1.temp"),
                        .tab = kTab,
                        .name = Phrase("onewire", "Датчик 1-Wire %1, температура"),
                        .unit = QStringLiteral("°C"),
                        .control = QStringLiteral("lblOWTemp%1"),
                        .count = kSlotCount},
        .seen = {.key = QStringLiteral("onewire.%1.seen"),
                 .tab = kTab,
                 .name = Phrase("onewire", "Датчик 1-Wire %1 найден"),
                 .control = QStringLiteral("edOWTempAddr%1"),
                 .kind = ReadingKind::State,
                 .count = kSlotCount},
        .iButton = {.key = QStringLiteral("onewire.ibutton"),
                    .tab = kTab,
                    .name = Phrase("onewire", "Ключ iButton приложен"),
                    .control = kIButtonMemo,
                    .kind = ReadingKind::Event},
    };
    return set;
}

ReadingDecls ReadingList() {
    // These pointers point into the static above, so they stay valid for the rest of the program.
    return {&Readings().temperature, &Readings().seen, &Readings().iButton};
}

}  // namespace onewire
