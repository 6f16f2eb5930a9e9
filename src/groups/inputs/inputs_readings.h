#pragma once
// Readings of the inputs and outputs, declared once: their keys, names, units and the controls that show
// them. The display names are all here, for a translation to wrap.

#include "base/readings.h"

namespace inputs {

struct ReadingSet {
    ReadingDecl discrete;       // inputs.in.N: input N (1..8) set, 0 or 1
    ReadingDecl analogRaw;      // inputs.ain.N.raw: analog input N (1, 2), the converter's reading
    ReadingDecl analogVolts;    // inputs.ain.N.v
    ReadingDecl analogProduct;  // inputs.ain.N.calc: the reading times the operator's multiplier
    ReadingDecl supplyRaw;      // inputs.supply.raw
    ReadingDecl supplyVolts;    // inputs.supply.v
    ReadingDecl backupRaw;      // inputs.backup.raw
    ReadingDecl backupVolts;    // inputs.backup.v
    ReadingDecl output;         // inputs.out.N: output N (1, 2) as the tracker confirmed it, 0 or 1
};

const ReadingSet& Readings();
// The same, in the tab's order.
ReadingDecls ReadingList();

}  // namespace inputs
