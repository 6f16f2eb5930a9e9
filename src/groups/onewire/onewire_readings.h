#pragma once
// Readings of the 1-Wire sensor slots and the iButton reader, declared once: keys, names, units and the
// controls that show them. The display names are all here, for a translation to wrap.

#include "base/readings.h"

namespace onewire {

struct ReadingSet {
    ReadingDecl temperature;  // onewire.N.temp: the sensor shown in slot N (1..8)
    ReadingDecl seen;         // onewire.N.seen: a sensor found in this poll run is in slot N, 0 or 1
    ReadingDecl iButton;      // onewire.ibutton: a key touched the reader; its address is the code
};

const ReadingSet& Readings();
// The same, in the tab's order.
ReadingDecls ReadingList();

}  // namespace onewire
