#pragma once
// The "GPS" tab: the antenna's state with its pictures and supply voltage, and the fix with date, time,
// position, satellites and the button that opens the position on a web map.

#include <QUrl>
#include <functional>

class QPushButton;
class QWidget;

// Fills tab (the GPS tab sheet, empty). The antenna pictures start hidden and the map button disabled.
void BuildGpsTab(QWidget* tab);

// Opens the link the map button keeps (set by the display) with the desktop's default handler; nothing
// before the first reply, nor for a link that is not a web address.
void ButGoogleMapClick(QPushButton* button);

// How the link is opened: the desktop's default handler; tests put a recorder in its place.
using MapOpener = std::function<void(const QUrl&)>;
void SetMapOpenerForTest(MapOpener opener);
