#pragma once
// What the 1-Wire slots show. Pure.

#include "base/decoded_view.h"

// The group's part of the display reset.
DecodedView OneWireResetView();
