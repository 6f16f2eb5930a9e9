// Systems other than Windows keep no hot-track colour.
#include <QtGlobal>

#ifndef Q_OS_WIN

#include "app/hot_track_colour.h"

std::optional<QColor> SystemHotTrackColour() {
    return std::nullopt;
}

#endif
