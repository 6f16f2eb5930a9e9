#pragma once
// Which settings file the main window reads at show and writes at close: the one beside the program, or
// the user's own copy when the program's place does not take it.

#include <QString>
#include <functional>

#include "app/ini_file.h"

// What the choice asks the file system. Tests put their own answers in (they run as root, for whom no
// file is read-only).
struct SettingsFileAccess {
    std::function<bool(const QString& file)> exists;
    std::function<bool(const QString& dir)> directoryAcceptsFiles;  // a new file can be made in it
    std::function<bool(const QString& file)> fileCanBeWritten;
    IniFileReader read;  // the file's bytes, or that it is missing or refused

    // The file system's answers, except that the folder the program is installed to takes no files, even
    // from root: the package owns it, and a removal must leave nothing there.
    static SettingsFileAccess System();
};

// The folder the program is installed to, and whether dir is that folder.
QString InstalledProgramDir();
bool IsInstalledProgramDir(const QString& dir);

struct SettingsFiles {
    QString read;
    QString write;
};

// Once the user's copy exists it is read and written, and the program's file is left alone. Otherwise the
// program's file is used for both when its directory takes files and the file, if there is one, can be
// written; else the user's copy is written while the program's file is still read until that copy exists.
SettingsFiles ChooseSettingsFiles(const QString& programDir, const QString& userDir, const QString& fileName,
                                  const SettingsFileAccess& access);
