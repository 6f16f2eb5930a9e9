#include "app/program_options.h"

#include <QCommandLineParser>

ProgramOptions ParseProgramOptions(const QStringList& arguments, const QProcessEnvironment& environment) {
    ProgramOptions options;
    QCommandLineParser parser;
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   QStringLiteral("Write every byte exchanged with the tracker to <file>."),
                                   QStringLiteral("file"));
    parser.addOption(trace);
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return options;
    }
    options.tracePath =
        parser.isSet(trace) ? parser.value(trace) : environment.value(QStringLiteral("ORV_TRACE"));
    return options;
}
