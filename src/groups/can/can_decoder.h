#pragma once
// What the CAN tab shows. Pure.

#include "base/decoded_view.h"

// The group's part of the display reset: placeholders, grey state boxes, empty lists.
DecodedView CanResetView();
