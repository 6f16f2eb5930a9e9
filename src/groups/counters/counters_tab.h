#pragma once
// The counters' part of the "Входы/выходы" tab: eight panels with their totals and frequencies.

#include <functional>

#include "base/decoded_view.h"

class QVBoxLayout;
class QWidget;

// Adds the group box to tab (the Inputs tab sheet) in column. A double-click on a counter's panel, title or
// value labels blanks that counter's display through show.
void BuildCountersGroup(QWidget* tab, QVBoxLayout* column, std::function<void(const DecodedView&)> show);
