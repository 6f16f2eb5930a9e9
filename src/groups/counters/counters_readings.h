#pragma once
// Readings of the counters, declared once: keys, names, units and the controls that show them. The display
// names are all here, for a translation to wrap.

#include "base/readings.h"

namespace counters {

struct ReadingSet {
    ReadingDecl total;      // counters.N.total: counter N's running total since polling began
    ReadingDecl frequency;  // counters.N.freq, in hertz
};

const ReadingSet& Readings();
// The same, in the tab's order.
ReadingDecls ReadingList();

}  // namespace counters
