#pragma once
// The environment for starting the real program from a test. Every such program gets an empty folder for
// /sys, so that a real tracker or serial port of this machine never takes part in a test of the simulated
// one, whatever a test before it did to the test program's own environment. The sandbox adds its own
// runtime folder (instance lock, the simulator's control socket), home and configuration folders, so it
// never meets the user's settings or another program; the offscreen platform; and the drop-in simulator as
// its driver library.

#include <QProcessEnvironment>
#include <QString>

// One empty folder for the life of the test program.
QString EmptySysfsRoot();

// The test program's environment with ORV_SYSFS_ROOT at the empty folder.
QProcessEnvironment ProgramEnvironment();

inline QProcessEnvironment ProgramSandboxEnvironment(const QString& runtimeDir, const QString& homeDir,
                                                     const QString& simLibraryDir) {
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("HOME"), homeDir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), simLibraryDir);
    return env;
}
