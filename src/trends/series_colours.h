#pragma once
// The colours series are drawn in: distinct on white and on a grey grid, and for the common kinds of
// colour blindness as far as eight colours allow.

#include <QColor>
#include <vector>

// The first colour of the palette not in use, or the least used one when all are taken.
QColor NextSeriesColour(const std::vector<QColor>& inUse);
