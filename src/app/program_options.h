#pragma once
// The program's command line and environment. Without any of them it behaves as it always has.
//   --trace FILE   (or ORV_TRACE=FILE) writes every byte exchanged with the tracker to FILE

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramOptions {
    QString tracePath;  // empty: no trace
    QString error;      // not empty: the command line is wrong; the program says so and ends
};

// arguments as the application has them (the program's name first, the toolkit's own options taken out).
// The command line wins over the environment.
ProgramOptions ParseProgramOptions(const QStringList& arguments, const QProcessEnvironment& environment);
