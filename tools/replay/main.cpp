// orvantrix-replay FILE: prints, for each reply of a recorded session or trace, what it shows on screen.
// orvantrix-replay --csv DIR FILE: writes the recording's readings to CSV files in DIR.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "replay/csv_export.h"
#include "replay/recording_scan.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"

namespace {

int Usage(const char* program, int status) {
    std::fprintf(stderr,
                 "usage: %s FILE\n"
                 "       %s --csv DIR FILE\n"
                 "Replays a trace (orvantrix-control --trace FILE) or a recording through the program's\n"
                 "request steps and decoders, and prints what each reply shows:\n"
                 "  ms TAB control TAB text [TAB key=value ...]\n"
                 "  ms TAB list[row] TAB cells joined by \" | \"\n"
                 "  ms TAB memo+ TAB line added\n"
                 "With --csv, writes the readings instead, one CSV file per data group into DIR (which must\n"
                 "exist and hold none of them yet).\n",
                 program, program);
    return status;
}

bool OpenFile(const char* path, std::ifstream& in) {
    if (QFileInfo(QString::fromLocal8Bit(path)).isDir()) {
        std::fprintf(stderr, "%s: a directory, not a trace\n", path);
        return false;
    }
    in.open(path, std::ios::binary);
    if (!in) std::fprintf(stderr, "cannot read %s\n", path);
    return static_cast<bool>(in);
}

int Csv(const char* dir, const char* path) {
    std::ifstream check;
    if (!OpenFile(path, check)) return 2;
    const RecordingScan scan = ScanRecording(check);
    if (!scan.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path, scan.error.c_str());
        return 1;
    }
    const QString file = QString::fromLocal8Bit(path);
    const ReadingTime origin = scan.isRecording ? scan.header.startedUtc
                                                : QFileInfo(file).lastModified().toMSecsSinceEpoch() -
                                                      static_cast<ReadingTime>(scan.durationMs);
    std::ifstream in;
    if (!OpenFile(path, in)) return 2;
    SessionStream session(in);
    QString error;
    if (!ExportCsv(session, origin, scan.isRecording ? &scan.identity : nullptr, QString::fromLocal8Bit(dir),
                   &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the number texts follow the system's locale, as the window's do
    if (argc == 2 && std::string(argv[1]) == "--help") return Usage(argv[0], 0);
    if (argc == 4 && std::string(argv[1]) == "--csv") return Csv(argv[2], argv[3]);
    if (argc != 2) return Usage(argv[0], 2);
    std::ifstream in;
    if (!OpenFile(argv[1], in)) return 2;
    SessionStream session(in);
    ReplayScreen screen(&std::cout);
    const ReplaySummary summary = Replay(session, screen);
    for (const std::string& error : session.Errors())
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    if (session.ErrorCount() > session.Errors().size())
        std::fprintf(stderr, "%s: %zu more lines that are no exchange\n", argv[1],
                     session.ErrorCount() - session.Errors().size());
    if (!session.Stopped().empty()) {
        std::fprintf(stderr, "%s: %s: the rest is not read\n", argv[1], session.Stopped().c_str());
        return 1;
    }
    if (summary.passed > 0)
        std::fprintf(stderr, "%zu recorded exchanges were not asked for by the steps\n", summary.passed);
    return 0;
}
