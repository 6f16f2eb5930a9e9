#pragma once
// Showing the inputs reply on the inputs tab (window's thread only).

#include <cstdint>
#include <string_view>

class QWidget;

// Parses an inputs reply and sets the labels, pictures and bars of the tab; a reply without all twelve
// numbers shows dashes and empty bars and leaves the pictures. In both cases lights the twelve input
// indicators with one stamp taken after the display. hardwareVersion chooses the supply formula.
void ShowInputsReply(QWidget* inputsTab, std::string_view replyText, std::uint8_t hardwareVersion);
