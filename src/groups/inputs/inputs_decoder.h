#pragma once
// What an inputs reply shows on the tab. Pure: the reply and the values it depends on in, a view out.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/decoded_view.h"
#include "base/screen.h"

// A reply with all twelve numbers: the eight inputs with their pictures, the analog values with their
// products and bars, the supply and backup voltages (the supply formula chosen by hardwareVersion). Fewer
// numbers: dashes and empty bars, the pictures left as they are. Either way the twelve indicators light.
DecodedView DecodeInputs(std::string_view replyText, std::uint8_t hardwareVersion, double multiplier1,
                         double multiplier2);

// The display of a reply: the multipliers as the operator typed them, then DecodeInputs.
DecodedView InputsView(std::string_view replyText, std::uint8_t hardwareVersion, const ScreenReader& screen);

// The outputs as the tracker confirmed them (1 and 2): readings only, the window shows no control for them.
DecodedView OutputsView(const std::array<bool, 2>& confirmed);

// The group's part of the display reset.
DecodedView InputsResetView();
