/*
 * Works out where the demo's simulator library and control socket are, and prepares the main
 * window for the demo. The locations come from build-time macros. DemoLibraryPath takes the build
 * tree's library only when the program runs from that tree's program folder. DemoControlSocketPath
 * prefers the user's runtime folder when it is private. SetUpDemo then points the window at that
 * library and explains the socket in the status line's tooltip.
 */
#include "app/demo_mode.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "app/main_form.h"
#include "base/phrase.h"
#include "ui/shown_text.h"

namespace {

// canonicalFilePath is empty for a folder that does not exist; the cleaned text is then compared
// instead, so "/a/b/../c" matches "/a/c".
QString Canonical(const QString& dir) {
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(dir) : canonical;
}

}  // namespace

DemoLocations DemoLocations::BuiltIn() {
    DemoLocations at;
    // Kept as 8-bit text in the program, where the installation's check reads it.
    at.installedLibrary = QString::fromUtf8(ORV_DEMO_LIBRARY);
#ifdef ORV_BUILD_DEMO_LIBRARY
    at.buildProgramDir = QString::fromUtf8(ORV_BUILD_PROGRAM_DIR);
    at.buildLibrary = QString::fromUtf8(ORV_BUILD_DEMO_LIBRARY);
#endif
    return at;
}

QString DemoLibraryPath(const QString& programDir, const DemoLocations& at) {
    // Any unmet condition, such as a relative build library or an empty program folder, falls back
    // to the installed library.
    const bool fromBuildTree = !at.buildProgramDir.isEmpty() && !at.buildLibrary.isEmpty() &&
                               QDir::isAbsolutePath(at.buildLibrary) && !programDir.isEmpty() &&
                               Canonical(programDir) == Canonical(at.buildProgramDir);
    return fromBuildTree ? at.buildLibrary : at.installedLibrary;
}

QString DemoControlSocketPath(const QProcessEnvironment& environment, qint64 pid, unsigned userId) {
    const QString name = QStringLiteral("orvantrix-sim-%1.sock").arg(pid);
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime)) {
        const QFileInfo dir(runtime);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Private means owned by the user, not a link, and with no group or other bits: mode 0700
        // passes, 0750 does not.
        if (dir.isDir() && !dir.isSymLink() && dir.ownerId() == userId && !(dir.permissions() & others)) {
            return QDir(runtime).filePath(name);
        }
    }
    // For example, user 1000 and pid 4242 give "/tmp/orvantrix-sim-1000/orvantrix-sim-4242.sock".
    return QStringLiteral("/tmp/orvantrix-sim-%1/%2").arg(userId).arg(name);
}

QString DemoStatusToolTip(const QString& socketPath, qint64 pid) {
    return Phrase("window", "Демонстрация на симуляторе трекера.") + QLatin1Char('\n') +
           Phrase("window", "Сокет управления: %1").arg(socketPath) + QLatin1Char('\n') +
           Phrase("window",
                  "Управление: orvantrix-sim --pid %1 КОМАНДА (список команд: orvantrix-sim --help)")
               .arg(pid);
}

void SetUpDemo(TMainForm& form, const QString& library, const QString& socketPath, qint64 pid) {
    form.SetDriverChoice(DriverChoice::D2xx);
    form.SetDriverLibrary(library);
    ShowToolTip(form.lblStatus, DemoStatusToolTip(socketPath, pid));
}
