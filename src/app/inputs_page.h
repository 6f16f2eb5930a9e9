#pragma once
// The "Входы/выходы" tab: the inputs and outputs, the counters below them, and the accelerometer
// calibration button.

#include <functional>

#include "base/decoded_view.h"

class QPushButton;
class QWidget;

// Fills tab (the Inputs tab sheet, empty). show: where the counters' double-click sends its view. Returns the
// calibration button (btnMMACalibrate), which the window binds and enables.
QPushButton* BuildInputsPage(QWidget* tab, std::function<void(const DecodedView&)> show);
