// The command line: --driver picks a binding or is refused, --help lists the options, the toolkit's own
// options are no error before the toolkit has taken them out.
#include "app/program_options.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One command line and what parsing it must give; the driver is checked only for lines that are
// accepted.
struct OptionsCase {
    const char* name;
    QStringList arguments;  // after the program's name
    // Toolkit means the toolkit has already removed its own options. Raw means the arguments come
    // as given, so options such as -platform offscreen must pass without an error.
    ArgumentSource source;
    DriverChoice driver;
    bool help;
    bool error;
};

// Lets the test framework name a failing case by its name rather than dumping the raw struct,
// which holds a QStringList.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramOptionsTable : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ProgramOptionsTable, ReadsTheCommandLine) {
    const OptionsCase& c = GetParam();
    // The program name goes first, as it would in argv. An empty environment keeps any ORV_TRACE
    // set around the tests from changing the result.
    const ProgramOptions options =
        ParseProgramOptions(QStringList{"orvantrix-control"} + c.arguments, QProcessEnvironment(), c.source);
    // A refusal shows up as a non-empty error message; the message is printed to help diagnose a
    // failed case.
    EXPECT_EQ(!options.error.isEmpty(), c.error) << options.error.toStdString();
    EXPECT_EQ(options.help, c.help);
    if (!c.error) {
        EXPECT_EQ(options.driver, c.driver);
    }
}

// Short aliases that keep each row of the tables on one line.
constexpr auto T = ArgumentSource::Toolkit;
constexpr auto R = ArgumentSource::Raw;
using D = DriverChoice;

// Worked rows: --driver=Kernel is refused because the driver name must match in its exact letter
// case. A --driver with no value, or with an empty one, is refused as well. --help beside a wrong
// driver still gives help and no error. In raw mode, -platform offscreen passes, yet a wrong
// driver after it is still refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramOptionsTable,
    ::testing::Values(
        OptionsCase{"Nothing", {}, T, D::Any, false, false},
        OptionsCase{"D2xx", {"--driver=d2xx"}, T, D::D2xx, false, false},
        OptionsCase{"KernelAsTwoWords", {"--driver", "kernel"}, T, D::Kernel, false, false},
        OptionsCase{"UnknownDriver", {"--driver=usb"}, T, D::Any, false, true},
        OptionsCase{"DriverInOtherLetterCase", {"--driver=Kernel"}, T, D::Any, false, true},
        OptionsCase{"DriverWithoutValue", {"--driver"}, T, D::Any, false, true},
        OptionsCase{"EmptyDriver", {"--driver="}, T, D::Any, false, true},
        OptionsCase{"UnknownOption", {"--colour"}, T, D::Any, false, true},
        OptionsCase{"StrayArgument", {"tracker"}, T, D::Any, false, true},
        OptionsCase{"TraceWithoutFile", {"--trace"}, T, D::Any, false, true},
        OptionsCase{"TraceAndDriver", {"--trace=run.trace", "--driver=d2xx"}, T, D::D2xx, false, false},
        OptionsCase{"Help", {"--help"}, T, D::Any, true, false},
        OptionsCase{"ShortHelp", {"-h"}, T, D::Any, true, false},
        OptionsCase{"HelpWinsOverAWrongDriver", {"--driver=usb", "--help"}, T, D::Any, true, false},
        OptionsCase{"RawToolkitOptions", {"-platform", "offscreen"}, R, D::Any, false, false},
        OptionsCase{"RawToolkitOptionsAndDriver",
                    {"-style", "fusion", "--driver=kernel"},
                    R,
                    D::Kernel,
                    false,
                    false},
        OptionsCase{"RawWrongDriver", {"-platform", "offscreen", "--driver=usb"}, R, D::Any, false, true},
        OptionsCase{"RawDriverWithoutValue", {"-platform", "offscreen", "--driver"}, R, D::Any, false, true},
        OptionsCase{"RawHelp", {"-platform", "offscreen", "--help"}, R, D::Any, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramOptions, HelpListsEveryOptionAndNamesTheProgram) {
    const ProgramOptions options =
        ParseProgramOptions({"orvantrix-control", "--help"}, QProcessEnvironment());
    ASSERT_TRUE(options.help);
    for (const char* text :
         {"Orvantrix Control for WiFi", "--help", "--trace <file>", "--driver <driver>", "d2xx", "kernel"}) {
        // The help text names the program, each option with its placeholder, and both driver
        // values.
        EXPECT_TRUE(options.helpText.contains(QString::fromLatin1(text))) << text;
    }
}

TEST(ProgramOptions, TraceComesFromTheCommandLineBeforeTheEnvironment) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ORV_TRACE"), QStringLiteral("/tmp/from-env.session"));
    // With no --trace, the path comes from ORV_TRACE; a --trace given on the command line wins;
    // with neither, the path is empty.
    EXPECT_EQ(ParseProgramOptions({"orvantrix-control"}, environment).tracePath, "/tmp/from-env.session");
    EXPECT_EQ(
        ParseProgramOptions({"orvantrix-control", "--trace", "/tmp/given.session"}, environment).tracePath,
        "/tmp/given.session");
    EXPECT_EQ(ParseProgramOptions({"orvantrix-control"}, QProcessEnvironment()).tracePath, "");
}

// --version and --demo: the version ends the program as --help does, before any other check; the demo
// picks its own driver, so naming one beside it is an error.
struct ModeCase {
    const char* name;
    QStringList arguments;
    ArgumentSource source;
    // Each flag is compared for every row, even when the row expects an error.
    bool help, version, demo, error;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ProgramModeTable, ReadsVersionAndDemo) {
    const ModeCase& c = GetParam();
    const ProgramOptions options =
        ParseProgramOptions(QStringList{"orvantrix-control"} + c.arguments, QProcessEnvironment(), c.source);
    EXPECT_EQ(!options.error.isEmpty(), c.error) << options.error.toStdString();
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
    EXPECT_EQ(options.demo, c.demo);
}

// Worked rows: --help beside --version sets help and leaves version false. --version=2 is refused
// because the option takes no value. --demo with either driver keeps demo set and also reports an
// error, whichever of the two comes first.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramModeTable,
    ::testing::Values(
        ModeCase{"Nothing", {}, T, false, false, false, false},
        ModeCase{"Version", {"--version"}, T, false, true, false, false},
        ModeCase{"ShortVersion", {"-v"}, T, false, true, false, false},
        ModeCase{"VersionWinsOverAWrongDriver", {"--driver=usb", "--version"}, T, false, true, false, false},
        ModeCase{"HelpWinsOverVersion", {"--version", "--help"}, T, true, false, false, false},
        ModeCase{"RawVersion", {"-platform", "offscreen", "--version"}, R, false, true, false, false},
        ModeCase{"VersionTakesNoValue", {"--version=2"}, T, false, false, false, true},
        ModeCase{"Demo", {"--demo"}, T, false, false, true, false},
        ModeCase{"DemoWithTrace", {"--demo", "--trace=run.trace"}, T, false, false, true, false},
        ModeCase{"DemoWithKernel", {"--demo", "--driver=kernel"}, T, false, false, true, true},
        ModeCase{"DemoWithD2xx", {"--driver=d2xx", "--demo"}, T, false, false, true, true},
        ModeCase{"RawDemo", {"-style", "fusion", "--demo"}, R, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramOptions, HelpNamesVersionAndDemo) {
    const ProgramOptions options =
        ParseProgramOptions({"orvantrix-control", "--help"}, QProcessEnvironment());
    // Help also describes the mode options, including what the demo runs and what --trends opens.
    for (const char* text : {"--version", "--demo", "simulator", "--poll-gps", "--trends", "trend window"}) {
        EXPECT_TRUE(options.helpText.contains(QString::fromLatin1(text))) << text;
    }
}

// The GPS selection starts ticked only when asked; the option takes no value and goes with every driver.
TEST(ProgramOptions, PollGpsOnlyWhenAsked) {
    const QProcessEnvironment none;
    EXPECT_FALSE(ParseProgramOptions({"orvantrix-control"}, none).pollGps);
    // The demo does not tick the GPS selection on its own.
    EXPECT_FALSE(ParseProgramOptions({"orvantrix-control", "--demo"}, none).pollGps);
    const ProgramOptions asked =
        ParseProgramOptions({"orvantrix-control", "--poll-gps", "--driver=kernel"}, none);
    EXPECT_TRUE(asked.error.isEmpty()) << asked.error.toStdString();
    EXPECT_TRUE(asked.pollGps);
    EXPECT_EQ(asked.driver, DriverChoice::Kernel);
    EXPECT_TRUE(ParseProgramOptions({"orvantrix-control", "-platform", "offscreen", "--poll-gps"}, none,
                                    ArgumentSource::Raw)
                    .pollGps);
    // A value given to this flag-only option is an error.
    EXPECT_FALSE(ParseProgramOptions({"orvantrix-control", "--poll-gps=1"}, none).error.isEmpty());
}

// The trend window opens at start only when asked; the option takes no value and goes with the others.
TEST(ProgramOptions, TrendsOnlyWhenAsked) {
    const QProcessEnvironment none;
    EXPECT_FALSE(ParseProgramOptions({"orvantrix-control"}, none).trends);
    // --poll-gps does not bring --trends with it; each flag stands alone.
    EXPECT_FALSE(ParseProgramOptions({"orvantrix-control", "--poll-gps"}, none).trends);
    const ProgramOptions asked =
        ParseProgramOptions({"orvantrix-control", "--trends", "--poll-gps", "--demo"}, none);
    EXPECT_TRUE(asked.error.isEmpty()) << asked.error.toStdString();
    EXPECT_TRUE(asked.trends);
    EXPECT_TRUE(asked.pollGps);
    EXPECT_TRUE(asked.demo);
    EXPECT_TRUE(ParseProgramOptions({"orvantrix-control", "-platform", "offscreen", "--trends"}, none,
                                    ArgumentSource::Raw)
                    .trends);
    EXPECT_FALSE(ParseProgramOptions({"orvantrix-control", "--trends=1"}, none).error.isEmpty());
}

// The production line: --check and --report come together, each with its value; help names both.
TEST(ProgramOptions, CheckAndReportGoTogether) {
    const QProcessEnvironment none;
    const ProgramOptions line =
        ParseProgramOptions({"orvantrix-control", "--check", "default", "--report", "/tmp/reports"}, none);
    EXPECT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    EXPECT_EQ(line.checkTemplate, "default");
    EXPECT_EQ(line.reportDir, "/tmp/reports");
    EXPECT_TRUE(ParseProgramOptions({"orvantrix-control"}, none).checkTemplate.isEmpty());
    // Each option given alone, each with an empty value, and --check without any value: every one
    // of these is refused.
    for (const QStringList& wrong : {QStringList{"--check", "default"}, QStringList{"--report", "/tmp/r"},
                                     QStringList{"--check=", "--report=/tmp/r"},
                                     QStringList{"--check=t.json", "--report="}, QStringList{"--check"}}) {
        EXPECT_FALSE(ParseProgramOptions(QStringList{"orvantrix-control"} + wrong, none).error.isEmpty())
            << wrong.join(' ').toStdString();
    }
    const ProgramOptions help = ParseProgramOptions({"orvantrix-control", "--help"}, none);
    // Help shows both options with the placeholders for their values.
    EXPECT_TRUE(help.helpText.contains(QStringLiteral("--check <template>")));
    EXPECT_TRUE(help.helpText.contains(QStringLiteral("--report <dir>")));
}

}  // namespace
