#pragma once
// The system's hot-track colour, the colour of links at rest, where the system has one.

#include <QColor>
#include <optional>

// Windows: the hot-track system colour (RGB 0,102,204 unless the user's scheme changes it). Elsewhere there
// is no such setting: nothing.
std::optional<QColor> SystemHotTrackColour();
