/*
 * Builds ProgramOptions from the command line and environment with QCommandLineParser, in a fixed
 * order: help first, then parse errors and stray arguments, then version, then each option's value
 * checks. The first failure fills error and returns, leaving every later field at its default. The
 * trace file comes from ORV_TRACE only when --trace is absent.
 */
#include "app/program_options.h"

#include <QCommandLineParser>

ProgramOptions ParseProgramOptions(const QStringList& arguments, const QProcessEnvironment& environment,
                                   ArgumentSource source) {
    ProgramOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Orvantrix Control for WiFi: the bench tool for the Orvantrix WiFi vehicle tracker on USB.\n"
        "Without --driver, the tracker is looked for through FTDI's D2XX library where it is installed,\n"
        "then through the kernel's FTDI serial ports (ftdi_sio, /dev/ttyUSB*)."));
    // addHelpOption also registers --help-all, which is why that name is tested below beside the
    // returned option.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   QStringLiteral("Write every byte exchanged with the tracker to <file>."),
                                   QStringLiteral("file"));
    const QCommandLineOption driver(
        QStringLiteral("driver"),
        QStringLiteral("Find the tracker only through <driver>: d2xx (FTDI's D2XX library) or kernel (the "
                       "kernel's ftdi_sio serial ports)."),
        QStringLiteral("driver"));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the program's version and end."));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Run on the tracker simulator installed with the program, for training without a "
                       "tracker; control it with orvantrix-sim."));
    const QCommandLineOption pollGps(
        QStringLiteral("poll-gps"),
        QStringLiteral(
            "Start with the GPS receiver selected for polling, as the saved selections never include "
            "it; for unattended runs."));
    const QCommandLineOption trends(
        QStringLiteral("trends"),
        QStringLiteral(
            "Open the trend window at start, with the series saved at the last close, or else the "
            "supply voltage, LLS sensor 1's level and the CAN engine speed; for unattended runs."));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral(
            "Production line: check every tracker plugged in against <template> (a template file, or "
            "default for the built-in one), and save its report into the folder of --report."),
        QStringLiteral("template"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("The folder the production line saves each tracker's report (PDF and JSON) into."),
        QStringLiteral("dir"));
    const QCommandLineOption replay(QStringLiteral("replay"),
                                    QStringLiteral("Play the recording <file> in the window (as \"Файл\" → "
                                                   "\"Открыть запись…\" does)."),
                                    QStringLiteral("file"));
    const QCommandLineOption lang(
        QStringLiteral("lang"),
        QStringLiteral(
            "Show the windows in <language> for this run: ru (Russian) or en (English). Without it, "
            "the language chosen in \"Справка\" → \"Язык\", else the system's."),
        QStringLiteral("language"));
    parser.addOption(version);
    parser.addOption(lang);
    parser.addOption(replay);
    parser.addOption(trace);
    parser.addOption(driver);
    parser.addOption(demo);
    parser.addOption(pollGps);
    parser.addOption(trends);
    parser.addOption(check);
    parser.addOption(report);

    // The parse result is kept rather than acted on at once, so help is answered even on a command
    // line that also holds errors.
    const bool parsed = parser.parse(arguments);
    options.help = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    options.helpText = parser.helpText();
    if (options.help) return options;
    // Unknown options and stray arguments may still be the toolkit's in a raw command line.
    const bool unknownOptions = !parser.unknownOptionNames().isEmpty();
    // In a raw command line, a parse failure is let through whenever at least one unknown option
    // is present, for example -platform offscreen before the toolkit takes it out. A failure with
    // no unknown option, such as --trace with no file, is still reported.
    if (!parsed && !(source == ArgumentSource::Raw && unknownOptions)) {
        options.error = parser.errorText();
        return options;
    }
    // Positional arguments are refused only in the toolkit's cleaned list, because in raw form the
    // value of a toolkit option (such as "offscreen" after -platform) shows up as one.
    if (source == ArgumentSource::Toolkit && !parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return options;
    }
    // The version is answered whatever else stands beside it, once the command line reads.
    options.version = parser.isSet(version);
    if (options.version) return options;
    // An explicit empty value, as in "--driver=", is reported as missing rather than as an unknown
    // driver.
    if (parser.isSet(driver)) {
        const QString value = parser.value(driver);
        if (value == QStringLiteral("d2xx")) {
            options.driver = DriverChoice::D2xx;
        } else if (value == QStringLiteral("kernel")) {
            options.driver = DriverChoice::Kernel;
        } else if (value.isEmpty()) {
            options.error =
                QStringLiteral("Missing value after --driver: use --driver=d2xx or --driver=kernel");
            return options;
        } else {
            options.error =
                QStringLiteral("Unknown driver \"%1\": use --driver=d2xx or --driver=kernel").arg(value);
            return options;
        }
    }
    if (parser.isSet(lang)) {
        // A name that LanguageNamed cannot map leaves language empty, which is reported as an
        // unknown language.
        options.language = LanguageNamed(parser.value(lang));
        if (!options.language) {
            options.error =
                QStringLiteral("Unknown language \"%1\": use --lang=ru or --lang=en").arg(parser.value(lang));
            return options;
        }
    }
    options.pollGps = parser.isSet(pollGps);
    options.trends = parser.isSet(trends);
    options.demo = parser.isSet(demo);
    // The check tests whether --driver is set, so even a valid --driver=d2xx is refused beside
    // --demo.
    if (options.demo && parser.isSet(driver)) {
        options.error = QStringLiteral("--demo runs on the simulator only: leave out --driver");
        return options;
    }
    options.checkTemplate = parser.value(check);
    options.reportDir = parser.value(report);
    // The two isSet results differ exactly when one of --check and --report is given without the
    // other.
    if (parser.isSet(check) != parser.isSet(report)) {
        options.error = QStringLiteral("--check and --report go together: --check TEMPLATE --report DIR");
        return options;
    }
    // Both given with an empty value, for example "--check= --report=out", is still refused.
    if (parser.isSet(check) && (options.checkTemplate.isEmpty() || options.reportDir.isEmpty())) {
        options.error = QStringLiteral("--check needs a template file or default, --report a folder");
        return options;
    }
    options.replayPath = parser.value(replay);
    // A given --trace wins over ORV_TRACE even when its value is empty, so "--trace=" turns
    // tracing off.
    options.tracePath =
        parser.isSet(trace) ? parser.value(trace) : environment.value(QStringLiteral("ORV_TRACE"));
    return options;
}
