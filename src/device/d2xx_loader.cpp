#include "device/d2xx_loader.h"

#include <QFileInfo>
#include <QLibrary>

namespace {

template <typename Fn>
bool Resolve(QLibrary& library, const char* name, Fn& slot) {
    slot = reinterpret_cast<Fn>(library.resolve(name));
    return slot != nullptr;
}

}  // namespace

bool SearchPathReachesWorkingFolder(const QByteArray& searchPath) {
    if (searchPath.isEmpty()) return false;  // the loader takes an empty variable for none
    QByteArray element;
    for (qsizetype i = 0; i <= searchPath.size(); ++i) {
        if (i < searchPath.size() && searchPath[i] != ':' && searchPath[i] != ';') {
            element += searchPath[i];
            continue;
        }
        const bool origin = element == "$ORIGIN" || element == "${ORIGIN}" ||
                            element.startsWith("$ORIGIN/") || element.startsWith("${ORIGIN}/");
        if (!element.startsWith('/') && !origin) return true;
        element.clear();
    }
    return false;
}

bool LoadD2xx(D2xxApi& api, const QString& libraryName, D2xxRefusal* refusal) {
    api = D2xxApi{};
    if (refusal) *refusal = D2xxRefusal::None;
    // A bare name goes through the system loader's search path only, and not while that path would lead to
    // the current directory. A path is taken only when absolute and naming an existing file, so the loader
    // tries no other names.
    if (libraryName.contains(QLatin1Char('/'))) {
        const QFileInfo file(libraryName);
        if (!file.isAbsolute() || !file.isFile()) return false;
    } else if (SearchPathReachesWorkingFolder(qgetenv("LD_LIBRARY_PATH"))) {
        if (refusal) *refusal = D2xxRefusal::SearchPathHasWorkingFolder;
        return false;
    }
    QLibrary lib(libraryName);
    QLibrary* library = &lib;
    D2xxApi table;
    const bool ok =
        library->load() && Resolve(*library, "FT_ListDevices", table.FT_ListDevices) &&
        Resolve(*library, "FT_Open", table.FT_Open) && Resolve(*library, "FT_Close", table.FT_Close) &&
        Resolve(*library, "FT_ResetDevice", table.FT_ResetDevice) &&
        Resolve(*library, "FT_Purge", table.FT_Purge) && Resolve(*library, "FT_Read", table.FT_Read) &&
        Resolve(*library, "FT_Write", table.FT_Write) &&
        Resolve(*library, "FT_SetDivisor", table.FT_SetDivisor) &&
        Resolve(*library, "FT_SetTimeouts", table.FT_SetTimeouts) &&
        Resolve(*library, "FT_SetBaudRate", table.FT_SetBaudRate) &&
        Resolve(*library, "FT_GetDeviceInfo", table.FT_GetDeviceInfo) &&
        Resolve(*library, "FT_GetStatus", table.FT_GetStatus) &&
        Resolve(*library, "FT_GetQueueStatus", table.FT_GetQueueStatus) &&
        Resolve(*library, "FT_SetRts", table.FT_SetRts) &&
        Resolve(*library, "FT_SetDataCharacteristics", table.FT_SetDataCharacteristics) &&
        Resolve(*library, "FT_SetFlowControl", table.FT_SetFlowControl) &&
        Resolve(*library, "FT_SetLatencyTimer", table.FT_SetLatencyTimer);
    if (!ok) {
        if (library->isLoaded()) library->unload();
        return false;
    }
    // Optional: without it the bridge's latency timer is known only from what setting it answered.
    Resolve(*library, "FT_GetLatencyTimer", table.FT_GetLatencyTimer);
    // Destroying the QLibrary object leaves the library loaded, as it must stay for the program's life.
    api = table;
    return true;
}
