// Windows: the hot-track colour of the user's colour scheme.
#include <QtGlobal>

#ifdef Q_OS_WIN

#include <windows.h>

#include "app/hot_track_colour.h"

std::optional<QColor> SystemHotTrackColour() {
    const COLORREF colour = GetSysColor(COLOR_HOTLIGHT);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

#endif
