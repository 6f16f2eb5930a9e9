#pragma once
// The "RS485/LLS" tab: eight sensor panels with their temperature, level, bar and bus address edit.

#include <functional>

#include "base/decoded_view.h"

class QWidget;

// Fills tab (the LLSSensors tab sheet, empty). A double-click on a sensor's inner panel or on one of its
// labels blanks that sensor's display through show.
void BuildLlsTab(QWidget* tab, std::function<void(const DecodedView&)> show);
