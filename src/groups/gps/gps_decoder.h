#pragma once
// What a GPS reply shows on the tab. Pure: the reply and the map service's base address in, a view out.

#include <QString>
#include <string_view>

#include "base/decoded_view.h"

// A reply with all six numbers: date and time (UTC), latitude and longitude, satellites, the map link the
// map button keeps, the antenna's state (text and picture) and supply voltage, the validity text with its
// colour and the map button enabled only for a valid fix. Fewer numbers: an empty view.
DecodedView DecodeGps(std::string_view replyText, const QString& mapBase);

// The map service's base address the program was built with (scheme and host).
QString MapBase();
