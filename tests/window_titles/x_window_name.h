#pragma once
// What the X server holds as a window's name: read over the test program's own connection to the server,
// so that a test sees the title exactly as window managers and task bars get it.

#include <QByteArray>
#include <QString>
#include <QWidget>

// Opens the connection to the display in DISPLAY; the empty text when that worked, else why not.
QString ConnectToXServer();

// The window's _NET_WM_NAME (UTF-8) as the server holds it now; empty when it has none.
QString XWindowName(WId window);
