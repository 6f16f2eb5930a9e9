#pragma once
// Opt-in marks for the bench (bench/, scripts/bench.sh), off unless the environment asks for them:
// ORV_BENCH_EVENTS=FILE appends one line per mark, "<monotonic milliseconds> <mark>", where the marks are
// "shown" (the window is up and its message loop runs) and "status <text>" (each status line text);
// ORV_BENCH_POLL_GPS=1 ticks the GPS selection before the tracker is identified, as the settings file
// stores no GPS selection. Nothing is read or written when the variables are absent.

#include <QProcessEnvironment>
#include <QString>

namespace bench_events {

// Reads the variables once, at start-up.
void Configure(const QProcessEnvironment& environment);
bool PollGpsAsked();
// Appends a mark when marks are on.
void Mark(const QString& mark);

}  // namespace bench_events
