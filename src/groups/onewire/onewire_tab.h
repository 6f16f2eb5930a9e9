#pragma once
// The "1-wire" tab: eight temperature sensor slots and the iButton memo.

#include <functional>

#include "base/decoded_view.h"

class QWidget;

// Fills tab (the OWTab tab sheet, empty). A double-click on a slot panel or on its number or temperature
// label resets that slot's temperature through show.
void BuildOneWireTab(QWidget* tab, std::function<void(const DecodedView&)> show);
