#pragma once
// The program's command line and environment. Without any of them it behaves as it always has.
//   --help              lists the options and ends
//   --version           prints the program's version and ends
//   --demo              runs on the tracker simulator installed with the program, and on nothing else
//   --trace FILE        (or ORV_TRACE=FILE) writes every byte exchanged with the tracker to FILE
//   --driver=d2xx       finds the tracker through FTDI's D2XX library only
//   --driver=kernel     finds it through the kernel's serial ports (ftdi_sio) only
//   --replay FILE       plays the recording FILE in the window instead of showing the live tracker
//   --poll-gps          ticks the GPS selection at start (it is never saved), so that unattended runs poll
//                       every group
//   --trends            opens the trend window at start, with the series saved at the last close or else
//                       the supply voltage, LLS sensor 1's level and the CAN engine speed
//   --lang=ru|en        the windows' language for this run (else the one chosen in the menu, else the
//                       system's)
//   --check TEMPLATE    the production line: every tracker plugged in is checked against TEMPLATE (a file, or
//   --report DIR        "default" for the built-in one) and its report saved into DIR; both or neither

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/language.h"

// The driver bindings a search may use. Any: FTDI's library first where it is installed, then the kernel's
// serial ports.
enum class DriverChoice { Any, D2xx, Kernel };

struct ProgramOptions {
    QString tracePath;   // empty: no trace
    QString replayPath;  // empty: the live tracker
    DriverChoice driver = DriverChoice::Any;
    bool help = false;                 // the options are to be listed (helpText), nothing else done
    bool version = false;              // the version is to be printed, nothing else done
    bool demo = false;                 // the simulator's library is the only driver
    bool pollGps = false;              // the GPS selection starts ticked
    bool trends = false;               // the trend window opens at start
    std::optional<Language> language;  // --lang: this run's language
    QString checkTemplate;  // the production line's template ("default": the built-in one); empty: none
    QString reportDir;      // where the production line saves its reports
    QString helpText;
    QString error;  // not empty: the command line is wrong; the program says so and ends
};

// Where the arguments come from. The toolkit takes its own options (-platform, -style ...) out of the
// command line when it starts; before that they may stand among ours and are no error.
enum class ArgumentSource { Toolkit, Raw };

// arguments: the program's name first. The command line wins over the environment.
ProgramOptions ParseProgramOptions(const QStringList& arguments, const QProcessEnvironment& environment,
                                   ArgumentSource source = ArgumentSource::Toolkit);
