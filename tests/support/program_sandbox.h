#pragma once
// The environment for starting the real program from a test: its own runtime folder (instance lock, the
// simulator's control socket), home and configuration folders, so it never meets the user's settings or
// another program; the offscreen platform; and the drop-in simulator as its driver library.

#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment ProgramSandboxEnvironment(const QString& runtimeDir, const QString& homeDir,
                                                     const QString& simLibraryDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("HOME"), homeDir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), simLibraryDir);
    return env;
}
