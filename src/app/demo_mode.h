#pragma once
// The demo: the program on the tracker simulator installed with it, for training without a tracker. The
// simulator's drop-in library is taken from a path built into the program, never found by a search, and
// checked and loaded through one descriptor (app/demo_library_file.h).

#include <QProcessEnvironment>
#include <QString>

class TMainForm;

// Where the simulator's library is: beside an installed program, and, for a program run from its build
// tree, in that tree (empty where the program was built for installing only).
struct DemoLocations {
    QString installedLibrary;
    QString buildProgramDir;
    QString buildLibrary;

    static DemoLocations BuiltIn();
};

// The library for a program in programDir: the build tree's when the program is the build tree's own,
// else the installed one. Both are absolute.
QString DemoLibraryPath(const QString& programDir, const DemoLocations& at = DemoLocations::BuiltIn());

// The simulator's control socket in the program's process pid: in the user's runtime folder where that is
// a private folder of the user, else in the user's own folder under /tmp.
QString DemoControlSocketPath(const QProcessEnvironment& environment, qint64 pid, unsigned userId);

// What the status line's tooltip says in the demo.
QString DemoStatusToolTip(const QString& socketPath, qint64 pid);

// The window on the simulator's library alone, its control socket named on the status line; before the
// window is shown.
void SetUpDemo(TMainForm& form, const QString& library, const QString& socketPath, qint64 pid);
