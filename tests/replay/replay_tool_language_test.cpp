// The replay tool's language: --lang=ru|en (or "--lang ru") picks it, else the system's; the texts printed
// for people and the CSV files' words come out in it, the numbers and what the tracker sent as they are, and
// in Russian the output is the one the window's users have always had.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include "replay/replay_options.h"

namespace {

// The path ends in a slash, so a fixture's name is appended directly, e.g. kFixtures +
// "gps.session".
const QString kFixtures = QStringLiteral(ORV_FIXTURES_DIR "/replay/");

// Each line is parsed once: --lang may come before or after the trace file, joined by '=' or as
// the next word, and in capitals ("EN" gives English); a line without it leaves language unset.
TEST(ReplayOptions, TheLanguageIsTakenAnywhereOnTheLine) {
    using Mode = ReplayOptions::Mode;
    struct Case {
        std::vector<std::string> line;
        Mode mode;
        std::string file, dir;
        std::optional<Language> language;
    };
    const Case cases[] = {
        {{"a.trace"}, Mode::Screen, "a.trace", "", std::nullopt},
        {{"--lang=en", "a.trace"}, Mode::Screen, "a.trace", "", Language::English},
        {{"--lang", "ru", "a.trace"}, Mode::Screen, "a.trace", "", Language::Russian},
        {{"a.trace", "--lang=EN"}, Mode::Screen, "a.trace", "", Language::English},
        {{"--csv", "out", "a.trace"}, Mode::Csv, "a.trace", "out", std::nullopt},
        {{"--lang=en", "--csv", "out", "a.trace"}, Mode::Csv, "a.trace", "out", Language::English},
        {{"--csv", "out", "--lang", "en", "a.trace"}, Mode::Csv, "a.trace", "out", Language::English},
        {{"--help"}, Mode::Help, "", "", std::nullopt},
        {{"--lang=ru", "--help"}, Mode::Help, "", "", Language::Russian},
    };
    for (const Case& c : cases) {
        const ReplayOptions options = ParseReplayOptions(c.line);
        // Failures are labelled with the line's first word and " ...", so the cases that start
        // with "a.trace" share one label.
        const std::string line = c.line.front() + " ...";
        EXPECT_EQ(options.error, "") << line;
        EXPECT_EQ(options.mode, c.mode) << line;
        EXPECT_EQ(options.file, c.file) << line;
        EXPECT_EQ(options.csvDir, c.dir) << line;
        EXPECT_EQ(options.language, c.language) << line;
    }
}

TEST(ReplayOptions, ALineNotUnderstoodSaysWhy) {
    // Each line must give an error: no arguments, an unknown or empty language, --lang with no
    // value after it, two trace files, --csv without a trace, and --lang with no trace.
    const std::vector<std::vector<std::string>> lines = {
        {},         {"--lang=de", "a.trace"}, {"--lang=", "a.trace"}, {"a.trace", "--lang"},
        {"--lang"}, {"a.trace", "b.trace"},   {"--csv", "out"},       {"--lang=en"},
    };
    for (const auto& line : lines) {
        const ReplayOptions options = ParseReplayOptions(line);
        // An empty line has no front(), so it is labelled "(nothing)" instead.
        EXPECT_NE(options.error, "") << (line.empty() ? std::string("(nothing)") : line.front());
    }
    // The error must quote the value it refused, here "de".
    EXPECT_NE(ParseReplayOptions({"--lang=de", "a.trace"}).error.find("de"), std::string::npos);
}

struct ToolRun {
    // Stays -1 unless the tool ended normally.
    int exitCode = -1;
    QString out;
    QString err;
};

// The real tool with the language variables given (the others removed).
ToolRun RunTool(const QStringList& arguments, const QStringList& environment) {
    // All locale variables are removed from the test's own environment, so only the ones passed in
    // decide the tool's texts and number format.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC"})
        env.remove(QString::fromLatin1(name));
    // Each entry is "NAME=value"; the value is everything after the first '=', so a value holding
    // '=' stays whole.
    for (const QString& variable : environment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(ORV_REPLAY_PATH), arguments);
    // A tool still running after 60 s is killed and reaped; it then has no normal exit, so
    // exitCode stays -1.
    if (!tool.waitForFinished(60000)) {
        tool.kill();
        tool.waitForFinished();
    }
    ToolRun run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

QString Checked(const QString& name) {
    QFile file(kFixtures + name + QStringLiteral(".chk"));
    // A missing .chk file gives an empty string, which the callers reject with
    // ASSERT_FALSE(isEmpty).
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Russian numbers whatever the texts' language: the checked-in screens were made with them.
const QString kRussianNumbers = QStringLiteral("LC_NUMERIC=ru_RU.UTF-8");

TEST(ReplayToolLanguage, InRussianTheOutputIsAsItWas) {
    // Each fixture is replayed three ways, and all three must exit 0 and print exactly the
    // checked-in screen.
    for (const char* name : {"inputs_counters", "can_vehicle"}) {
        const QString session = kFixtures + QLatin1String(name) + QStringLiteral(".session");
        const QString want = Checked(QLatin1String(name));
        ASSERT_FALSE(want.isEmpty()) << name;
        // A Russian system without the option, and the option over an English system, in both spellings.
        const ToolRun system = RunTool({session}, {QStringLiteral("LC_ALL=ru_RU.UTF-8")});
        // LC_NUMERIC keeps Russian numbers, while LC_MESSAGES or LANG alone would make the system
        // English, so only the option can give Russian texts here.
        const ToolRun joined = RunTool({QStringLiteral("--lang=ru"), session},
                                       {kRussianNumbers, QStringLiteral("LC_MESSAGES=en_US.UTF-8")});
        const ToolRun apart = RunTool({QStringLiteral("--lang"), QStringLiteral("ru"), session},
                                      {kRussianNumbers, QStringLiteral("LANG=en_GB.UTF-8")});
        for (const ToolRun& run : {system, joined, apart}) {
            EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
            EXPECT_EQ(run.out, want) << name;
        }
    }
}

TEST(ReplayToolLanguage, ALanguageItDoesNotKnowIsRefused) {
    // The environment list is empty, so no locale is set; exit code 2 with empty stdout means the
    // line is refused before anything is replayed.
    const ToolRun run = RunTool({QStringLiteral("--lang=de"), kFixtures + QStringLiteral("gps.session")}, {});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("--lang=ru|en"))) << run.err.toStdString();
}

// English needs the built catalogue to hold this area's texts; until it does there is nothing to check.
bool CatalogueHasEnglish() {
    QTranslator catalogue;
    // The probe looks up one source text in the "replay" context; an empty translation means the
    // catalogue does not hold it.
    return catalogue.load(QStringLiteral(":/i18n/orvantrix_en.qm")) &&
           !catalogue.translate("replay", "%1 (текст)").isEmpty();
}

// Matches any letter of the Unicode Cyrillic block, U+0400 to U+04FF.
const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

TEST(ReplayToolLanguage, InEnglishTheTextsAndTheCsvWordsAreEnglish) {
    if (!CatalogueHasEnglish()) GTEST_SKIP() << "the English catalogue does not hold the replay's texts yet";
    const QString session = kFixtures + QStringLiteral("inputs_counters.session");
    // The option over a Russian system.
    const ToolRun run =
        RunTool({QStringLiteral("--lang=en"), session}, {QStringLiteral("LC_ALL=ru_RU.UTF-8")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_FALSE(run.out.isEmpty());
    // The same output as the Russian screen would mean the option changed nothing; the numbers,
    // still Russian from LC_ALL, hold no Cyrillic, so every line can be checked.
    EXPECT_NE(run.out, Checked(QStringLiteral("inputs_counters"))) << "nothing was put into English";
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_FALSE(line.contains(kCyrillic)) << line.toStdString();

    QTemporaryDir dir;
    // Here --lang comes after the trace, and the CSV files go into the temporary directory.
    const ToolRun csv = RunTool(
        {QStringLiteral("--csv"), dir.path(), session, QStringLiteral("--lang"), QStringLiteral("en")},
        {QStringLiteral("LC_ALL=ru_RU.UTF-8")});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // On failure the file's first 400 characters are shown.
        EXPECT_FALSE(text.contains(kCyrillic)) << name.toStdString() << ": " << text.left(400).toStdString();
        if (name == QStringLiteral("inputs.csv")) {
            // The header is the first line, ended by CRLF; its column names must carry the English
            // unit and text words.
            EXPECT_TRUE(text.section(QStringLiteral("\r\n"), 0, 0)
                            .contains(QStringLiteral(",inputs.supply.v (V),inputs.supply.v (text),")));
        }
    }
}

}  // namespace
