#pragma once
// Loading FTDI's D2XX driver library at run time.

#include <QString>

#include "d2xx/d2xx_api.h"

// Loads the library by name through the system loader's ordinary search (never the current directory), or,
// given an absolute path, from that file only; a relative path is refused, as it would be read from the
// current directory. Then resolves the seventeen required entry points into api. All or nothing: if the
// library or any of them is missing, the library is released, api is left empty and the result is false. The
// optional FT_GetLatencyTimer is resolved where the library has it. A loaded library stays loaded for the
// program's life.
bool LoadD2xx(D2xxApi& api, const QString& libraryName = QStringLiteral("ftd2xx"));
