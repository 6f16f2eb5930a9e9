// Windows: the session ends a windowed program by closing its windows, which runs the ordinary close
// already; there are no quit signals to catch.
#include <QtGlobal>

#ifdef Q_OS_WIN

#include "app/quit_signals.h"

void CloseOnQuitSignals(QWidget*) {}

#endif
