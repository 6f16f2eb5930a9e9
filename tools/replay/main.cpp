// orvantrix-replay FILE: prints, for each reply of a recorded session or trace, what it shows on screen.
// orvantrix-replay --csv DIR FILE: writes the recording's readings to CSV files in DIR.
// --lang=ru|en: the language of the texts printed for people and of the CSV files' words.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "base/language.h"
#include "replay/csv_export.h"
#include "replay/recording_scan.h"
#include "replay/replay_options.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"

namespace {

// Prints both forms of use to stderr and returns status, so help exits with 0 and a bad option
// with 2.
int Usage(const char* program, int status) {
    std::fprintf(
        stderr,
        "usage: %s [--lang=ru|en] FILE\n"
        "       %s [--lang=ru|en] --csv DIR FILE\n"
        "Replays a trace (orvantrix-control --trace FILE) or a recording through the program's\n"
        "request steps and decoders, and prints what each reply shows:\n"
        "  ms TAB control TAB text [TAB key=value ...]\n"
        "  ms TAB list[row] TAB cells joined by \" | \"\n"
        "  ms TAB memo+ TAB line added\n"
        "With --csv, writes the readings instead, one CSV file per data group into DIR (which must\n"
        "exist and hold none of them yet).\n"
        "--lang: the language of the texts shown and of the CSV files' words (units, names, \"text\");\n"
        "without it the system's (LC_ALL, LC_MESSAGES, LANG: ru* or none is Russian). Numbers, keys\n"
        "and what the tracker sent stay as they are.\n",
        program, program);
    return status;
}

bool OpenFile(const char* path, std::ifstream& in) {
    // A directory is refused with its own message before any open is tried.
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
    // The file is read twice. The first stream is consumed by the scan, which finds errors, the
    // kind of file, its start and duration; a fresh stream then feeds the export.
    if (!OpenFile(path, check)) return 2;
    const RecordingScan scan = ScanRecording(check);
    if (!scan.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path, scan.error.c_str());
        return 1;
    }
    const QString file = QString::fromLocal8Bit(path);
    // A recording carries its start time. A trace does not, so its start is taken as the file's
    // modification time minus the scanned duration: modified at 1,000,000 with 60,000 of data
    // gives an origin of 940,000.
    const ReadingTime origin = scan.isRecording ? scan.header.startedUtc
                                                : QFileInfo(file).lastModified().toMSecsSinceEpoch() -
                                                      static_cast<ReadingTime>(scan.durationMs);
    std::ifstream in;
    if (!OpenFile(path, in)) return 2;
    SessionStream session(in);
    QString error;
    // The identity goes to the export only for recordings; a trace passes null.
    if (!ExportCsv(session, origin, scan.isRecording ? &scan.identity : nullptr, QString::fromLocal8Bit(dir),
                   &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

int Screen(const char* path) {
    std::ifstream in;
    if (!OpenFile(path, in)) return 2;
    SessionStream session(in);
    ReplayScreen screen(&std::cout);
    const ReplaySummary summary = Replay(session, screen);
    // Errors() holds only some of the messages. ErrorCount beyond its size is reported as a count:
    // 25 errors with 10 kept prints "15 more lines".
    for (const std::string& error : session.Errors()) std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    if (session.ErrorCount() > session.Errors().size())
        std::fprintf(stderr, "%s: %zu more lines that are no exchange\n", path,
                     session.ErrorCount() - session.Errors().size());
    // A stopped read means the rest of the file was not read. This exits with 1 after what was
    // already printed.
    if (!session.Stopped().empty()) {
        std::fprintf(stderr, "%s: %s: the rest is not read\n", path, session.Stopped().c_str());
        return 1;
    }
    // Exchanges the steps did not ask for only raise a warning; the exit status stays 0.
    if (summary.passed > 0)
        std::fprintf(stderr, "%zu recorded exchanges were not asked for by the steps\n", summary.passed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the number texts follow the system's locale, as the window's do
    // Options are the arguments after the program name. A parse error prints the message and the
    // usage and exits with 2.
    const ReplayOptions options = ParseReplayOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n", options.error.c_str());
        return Usage(argv[0], 2);
    }
    if (options.mode == ReplayOptions::Mode::Help) return Usage(argv[0], 0);
    // The --lang choice wins over the system language. When English cannot be loaded, the tool
    // warns and goes on in Russian.
    if (!UseLanguage(options.language.value_or(SystemLanguage())))
        std::fprintf(stderr, "the English texts cannot be loaded: the texts stay Russian\n");
    // With --csv the readings go to files in the directory; otherwise the screen texts are printed
    // to stdout.
    if (options.mode == ReplayOptions::Mode::Csv) return Csv(options.csvDir.c_str(), options.file.c_str());
    return Screen(options.file.c_str());
}
