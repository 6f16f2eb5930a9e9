#pragma once
// Readings of the LLS fuel level sensors, declared once: keys, names, units and the controls that show them.
// The display names are all here, for a translation to wrap.

#include "base/readings.h"

namespace lls {

struct ReadingSet {
    ReadingDecl level;        // lls.N.level: sensor N's level (the bar's scale, 0..4096)
    ReadingDecl temperature;  // lls.N.temp
    ReadingDecl seen;         // lls.N.seen: sensor N answers (reports a level), 0 or 1
};

const ReadingSet& Readings();
// The same, in the tab's order.
ReadingDecls ReadingList();

}  // namespace lls
