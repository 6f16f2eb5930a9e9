#pragma once
// What the LLS sensors show. Pure.

#include <QString>
#include <cstdint>
#include <string_view>

#include "base/decoded_view.h"

// An LLS address typed by the operator: a whole decimal number, 0 when the text is none.
std::int32_t LlsAddressFromText(const QString& text);

// A reply with all sixteen numbers: each sensor's temperature and level, and its bar at the level unless the
// level is negative (the bar then stays). Fewer numbers: nothing changes. Either way the eight indicators
// light.
DecodedView DecodeLls(std::string_view replyText);

// Sensor n's temperature "-- °", level "-", bar 0 (a double-click on its panel, and the reset).
DecodedView LlsBlankView(int n);

// The group's part of the display reset.
DecodedView LlsResetView();
