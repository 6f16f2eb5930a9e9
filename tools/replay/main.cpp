// orvantrix-replay FILE: prints, for each reply of a recorded session or trace, what it shows on screen.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the number texts follow the system's locale, as the window's do
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr,
                     "usage: %s FILE\n"
                     "Replays a trace (orvantrix-control --trace FILE) or a recorded session through the\n"
                     "program's request steps and decoders, and prints what each reply shows:\n"
                     "  ms TAB control TAB text [TAB key=value ...]\n"
                     "  ms TAB list[row] TAB cells joined by \" | \"\n"
                     "  ms TAB memo+ TAB line added\n",
                     argv[0]);
        return argc == 2 ? 0 : 2;
    }
    if (QFileInfo(QString::fromLocal8Bit(argv[1])).isDir()) {
        std::fprintf(stderr, "%s: a directory, not a trace\n", argv[1]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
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
