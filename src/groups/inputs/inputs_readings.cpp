/*
 * Declares every reading of the inputs tab once, as one table of ReadingDecl entries kept for the
 * life of the program, and hands it out either as named fields or as a list of pointers in the
 * tab's order. Numbered readings carry %1 in key, name and control, together with a count of
 * channels. Single readings name their control directly. The raw and volt readings of one channel
 * point at the same label, because the display writes both into one text.
 */
#include "groups/inputs/inputs_readings.h"

#include "base/phrase.h"
#include "groups/inputs/inputs_names.h"

namespace inputs {

// Both the unit and the table are function-local statics, built on the first call and reused
// afterwards, so every caller sees the same objects at the same addresses.
const ReadingSet& Readings() {
    static const QString volts = Phrase("inputs", "В");
    // Only the discrete inputs and the outputs are marked as states; the rest keep the kind
    // ReadingDecl gives by default, and only the volt readings carry a unit.
    static const ReadingSet set{
        .discrete = {.key = QStringLiteral("inputs.in.%1"),
                     .tab = kTab,
                     .name = Phrase("inputs", "Дискретный вход %1"),
                     .control = QStringLiteral("lblIn%1"),
                     .kind = ReadingKind::State,
                     .count = kDiscreteCount},
        .analogRaw = {.key = QStringLiteral("inputs.ain.%1.raw"),
                      .tab = kTab,
                      .name = Phrase("inputs", "Аналоговый вход %1, АЦП"),
                      .control = QStringLiteral("lblAinVal%1"),
                      .count = 2},
        .analogVolts = {.key = QStringLiteral("inputs.ain.%1.v"),
                        .tab = kTab,
                        .name = Phrase("inputs", "Аналоговый вход %1"),
                        .unit = volts,
                        .control = QStringLiteral("lblAinVal%1"),
                        .count = 2},
        .analogProduct = {.key = QStringLiteral("inputs.ain.%1.calc"),
                          .tab = kTab,
                          .name = Phrase("inputs", "Аналоговый вход %1 × множитель"),
                          .control = QStringLiteral("lblAinCalc%1"),
                          .count = 2},
        .supplyRaw = {.key = QStringLiteral("inputs.supply.raw"),
                      .tab = kTab,
                      .name = Phrase("inputs", "Напряжение питания, АЦП"),
                      .control = kPowerVal},
        .supplyVolts = {.key = QStringLiteral("inputs.supply.v"),
                        .tab = kTab,
                        .name = Phrase("inputs", "Напряжение питания"),
                        .unit = volts,
                        .control = kPowerVal},
        .backupRaw = {.key = QStringLiteral("inputs.backup.raw"),
                      .tab = kTab,
                      .name = Phrase("inputs", "Резервное питание, АЦП"),
                      .control = kReservPowerVal},
        .backupVolts = {.key = QStringLiteral("inputs.backup.v"),
                        .tab = kTab,
                        .name = Phrase("inputs", "Резервное питание"),
                        .unit = volts,
                        .control = kReservPowerVal},
        .output = {.key = QStringLiteral("inputs.out.%1"),
                   .tab = kTab,
                   .name = Phrase("inputs", "Выход %1, подтверждён трекером"),
                   .control = QStringLiteral("cbdOut%1"),
                   .kind = ReadingKind::State,
                   .count = 2},
    };
    return set;
}

// The nine pointers aim into the static table of Readings, so they stay valid after this returns.
ReadingDecls ReadingList() {
    const ReadingSet& r = Readings();
    return {&r.discrete,    &r.analogRaw, &r.analogVolts, &r.analogProduct, &r.supplyRaw,
            &r.supplyVolts, &r.backupRaw, &r.backupVolts, &r.output};
}

}  // namespace inputs
