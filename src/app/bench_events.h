#pragma once
// Opt-in marks for the bench (bench/, scripts/bench.sh), off unless the environment asks for them:
// ORV_BENCH_EVENTS=FILE appends one line per mark, "<monotonic milliseconds> <mark>", where the marks are
// "shown" (the window is up and its message loop runs) and "status <text>" (each status line text).
// Nothing is written when the variable is absent.

#include <QProcessEnvironment>
#include <QString>

namespace bench_events {

// Reads the variable once, at start-up.
void Configure(const QProcessEnvironment& environment);
// Appends a mark when marks are on.
void Mark(const QString& mark);

}  // namespace bench_events
