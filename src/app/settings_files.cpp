#include "app/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

SettingsFileAccess SettingsFileAccess::System() {
    SettingsFileAccess access;
    access.exists = [](const QString& file) { return QFile::exists(file); };
    access.directoryAcceptsFiles = [](const QString& dir) {
        QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("probe-XXXXXX")));
        return probe.open();
    };
    access.fileCanBeWritten = [](const QString& file) { return QFileInfo(file).isWritable(); };
    return access;
}

SettingsFiles ChooseSettingsFiles(const QString& programDir, const QString& userDir, const QString& fileName,
                                  const SettingsFileAccess& access) {
    const QString programFile = QDir(programDir).filePath(fileName);
    const QString userFile = QDir(userDir).filePath(fileName);
    if (access.exists(userFile)) return {userFile, userFile};
    const bool programFileWritable = !access.exists(programFile) || access.fileCanBeWritten(programFile);
    if (access.directoryAcceptsFiles(programDir) && programFileWritable) return {programFile, programFile};
    return {programFile, userFile};
}
