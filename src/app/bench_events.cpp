#include "app/bench_events.h"

#include <QByteArray>
#include <QFile>
#include <chrono>
#include <cstdio>

namespace bench_events {
namespace {

// Window's thread only: set at start-up, written by marks made there.
std::FILE* events = nullptr;

}  // namespace

void Configure(const QProcessEnvironment& environment) {
    const QString path = environment.value(QStringLiteral("ORV_BENCH_EVENTS"));
    if (!path.isEmpty() && events == nullptr) events = std::fopen(QFile::encodeName(path).constData(), "a");
}

void Mark(const QString& mark) {
    if (events == nullptr) return;
    // The steady clock is the system's monotonic one, shared by every process: the bench compares it with
    // its own stamps.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const double ms = std::chrono::duration<double, std::milli>(since).count();
    std::fprintf(events, "%.3f %s\n", ms, mark.toUtf8().constData());
    std::fflush(events);
}

}  // namespace bench_events
