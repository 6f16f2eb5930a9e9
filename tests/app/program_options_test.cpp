// The program's command line and environment.
#include "app/program_options.h"

#include <gtest/gtest.h>

namespace {

QProcessEnvironment Env(const QString& trace = {}) {
    QProcessEnvironment env;
    if (!trace.isNull()) env.insert(QStringLiteral("ORV_TRACE"), trace);
    return env;
}

TEST(ProgramOptions, NoneGiven) {
    const ProgramOptions options = ParseProgramOptions({QStringLiteral("orvantrix-control")}, Env());
    EXPECT_TRUE(options.error.isEmpty());
    EXPECT_TRUE(options.tracePath.isEmpty());
}

TEST(ProgramOptions, TraceFromTheCommandLineOrTheEnvironmentTheCommandLineFirst) {
    const QString program = QStringLiteral("orvantrix-control");
    EXPECT_EQ(
        ParseProgramOptions({program, QStringLiteral("--trace"), QStringLiteral("a.trace")}, Env()).tracePath,
        QStringLiteral("a.trace"));
    EXPECT_EQ(ParseProgramOptions({program, QStringLiteral("--trace=b.trace")}, Env()).tracePath,
              QStringLiteral("b.trace"));
    EXPECT_EQ(ParseProgramOptions({program}, Env(QStringLiteral("env.trace"))).tracePath,
              QStringLiteral("env.trace"));
    EXPECT_EQ(ParseProgramOptions({program, QStringLiteral("--trace"), QStringLiteral("a.trace")},
                                  Env(QStringLiteral("env.trace")))
                  .tracePath,
              QStringLiteral("a.trace"));
}

TEST(ProgramOptions, WrongCommandLinesAreRefusedWithAReason) {
    const QString program = QStringLiteral("orvantrix-control");
    for (const QStringList& args :
         {QStringList{program, QStringLiteral("--nonsense")}, QStringList{program, QStringLiteral("--trace")},
          QStringList{program, QStringLiteral("file.txt")}}) {
        EXPECT_FALSE(ParseProgramOptions(args, Env()).error.isEmpty()) << args.join(' ').toStdString();
    }
}

}  // namespace
