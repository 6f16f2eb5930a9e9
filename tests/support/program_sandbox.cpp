/*
 * Keeps one temporary folder for the whole run; if it cannot be made, the path handed out names no
 * folder.
 */
#include "support/program_sandbox.h"

#include <QTemporaryDir>

QString EmptySysfsRoot() {
    static const QTemporaryDir folder;
    return folder.isValid() ? folder.path() : QStringLiteral("/nonexistent-sysfs");
}

QProcessEnvironment ProgramEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORV_SYSFS_ROOT"), EmptySysfsRoot());
    return env;
}
