/*
 * Picks the settings files to read and write by asking a SettingsFileAccess. Its System() version
 * answers from the real file system and refuses the installed program folder. ChooseSettingsFiles
 * then prefers an existing user copy, then the program's file, and otherwise reads the program's
 * file while writing the user's.
 */
#include "app/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

SettingsFileAccess SettingsFileAccess::System() {
    SettingsFileAccess access;
    access.exists = [](const QString& file) { return QFile::exists(file); };
    access.directoryAcceptsFiles = [](const QString& dir) {
        if (IsInstalledProgramDir(dir)) return false;
        // Whether the folder takes files is tested by actually creating a temporary file, which
        // QTemporaryFile removes when the probe goes out of scope.
        QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("probe-XXXXXX")));
        return probe.open();
    };
    access.fileCanBeWritten = [](const QString& file) { return QFileInfo(file).isWritable(); };
    access.read = LoadIniFile;
    return access;
}

QString InstalledProgramDir() {
    return QStringLiteral(ORV_INSTALLED_PROGRAM_DIR);
}

bool IsInstalledProgramDir(const QString& dir) {
    // Canonical paths make links and ".." resolve to the same folder. A missing installed folder
    // gives an empty path and matches nothing.
    const QString installed = QFileInfo(InstalledProgramDir()).canonicalFilePath();
    return !installed.isEmpty() && QFileInfo(dir).canonicalFilePath() == installed;
}

SettingsFiles ChooseSettingsFiles(const QString& programDir, const QString& userDir, const QString& fileName,
                                  const SettingsFileAccess& access) {
    const QString programFile = QDir(programDir).filePath(fileName);
    const QString userFile = QDir(userDir).filePath(fileName);
    if (access.exists(userFile)) return {userFile, userFile};
    // A program file that does not exist yet counts as writable, leaving the decision to the
    // directory check.
    const bool programFileWritable = !access.exists(programFile) || access.fileCanBeWritten(programFile);
    if (access.directoryAcceptsFiles(programDir) && programFileWritable) return {programFile, programFile};
    // For example, with a read-only program folder and no user copy yet, settings are read from
    // the program's file. The first save creates the user copy, which is read from then on.
    return {programFile, userFile};
}
