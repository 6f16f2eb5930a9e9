#pragma once
// What the LLS sensors show. Pure.

#include <QString>
#include <cstdint>

#include "base/decoded_view.h"

// An LLS address typed by the operator: a whole decimal number, 0 when the text is none.
std::int32_t LlsAddressFromText(const QString& text);

// The group's part of the display reset.
DecodedView LlsResetView();
