#pragma once
// Loading FTDI's D2XX driver library at run time.

#include <QString>

#include "d2xx/d2xx_api.h"

// Why a library was not handed to the system loader at all.
enum class D2xxRefusal {
    None,
    // A bare name while the loader's search path (LD_LIBRARY_PATH) holds an empty or relative element, with
    // which the loader would look in the working folder.
    SearchPathHasWorkingFolder,
};

// Loads the library by name through the system loader's ordinary search (never the current directory: a
// search path that would lead there is refused), or, given an absolute path, from that file only; a relative
// path is refused, as it would be read from the current directory. Then resolves the seventeen required entry
// points into api. All or nothing: if the library or any of them is missing, the library is released, api is
// left empty and the result is false. The optional FT_GetLatencyTimer is resolved where the library has it. A
// loaded library stays loaded for the program's life. refusal, when given, tells a search path refused from a
// library that is missing.
bool LoadD2xx(D2xxApi& api, const QString& libraryName = QStringLiteral("ftd2xx"),
              D2xxRefusal* refusal = nullptr);

// Whether the loader's search path, as LD_LIBRARY_PATH gives it (elements separated by ':' or ';'), would
// look in the working folder: an element that is empty, as in "/usr/local/lib:", or relative. An element
// that begins with $ORIGIN is the program's own folder.
bool SearchPathReachesWorkingFolder(const QByteArray& searchPath);
