// Start-up: the command line, one instance per user, the version, the main window and its message loop.
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstdio>

#include "app/about_form.h"
#include "app/application.h"
#include "app/bench_events.h"
#include "app/demo_library_file.h"
#include "app/demo_mode.h"
#include "app/main_form.h"
#include "app/production_start.h"
#include "app/program_options.h"
#include "app/program_version.h"
#include "app/quit_signals.h"
#include "app/single_instance.h"
#include "recording/recordings.h"

namespace {

QStringList RawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before the toolkit starts, which needs a display: --help, --version and a wrong --driver are
    // answered without one, and also while another instance runs.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const ProgramOptions early =
        ParseProgramOptions(RawArguments(argc, argv), environment, ArgumentSource::Raw);
    if (early.help) {
        QCoreApplication core(argc, argv);  // names the program in the usage line
        std::fputs(qPrintable(ParseProgramOptions(core.arguments(), environment).helpText), stdout);
        return 0;
    }
    if (early.version) {
        std::puts(ORV_VERSION_TEXT);
        return 0;
    }
    if (!early.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(early.error));
        return 2;
    }

    // Held open for the program's life: the simulator's library is loaded through this descriptor.
    DemoLibraryFile demoLibrary;
    if (early.demo) {
        // The program's own folder as the system reports it, not from the command line or the working folder;
        // a missing or unsafe simulator is reported without a display.
        QCoreApplication core(argc, argv);
        demoLibrary =
            DemoLibraryFile::Open(DemoLibraryPath(QCoreApplication::applicationDirPath()), getuid());
        if (!demoLibrary.Problem().isEmpty()) {
            std::fprintf(stderr, "cannot start the demo: the tracker simulator's library %s\n",
                         qPrintable(demoLibrary.Problem()));
            return 1;
        }
    }

    SingleInstanceLock lock;
    const bool locked = lock.TryAcquire(500);
    if (!locked && !lock.CannotBeMade()) return 0;  // another instance runs: end silently, leave it alone
    // A lock that cannot be made tells nothing of other instances: start, and say so.
    if (!locked) {
        std::fprintf(stderr, "cannot make the single-instance lock (%s); starting all the same\n",
                     qPrintable(lock.Problem()));
    }

    // A desktop at 150 % draws the window at 1.5, not rounded to 1 or 2: set before the application is made,
    // whatever the toolkit's default. The program's pictures are painted at that ratio.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    Application app(argc, argv);
    const ProgramOptions options = ParseProgramOptions(app.arguments(), environment);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 2;
    }
    ProductionStart production;
    if (!options.checkTemplate.isEmpty()) {
        production = PrepareProductionLine(options.checkTemplate, options.reportDir);
        if (!production.problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(production.problem));
            return 2;
        }
    }
    const int result = Application::Run([&app, &options, &environment, &demoLibrary, &lock, locked,
                                         &production] {
        ReadProgramVersion();
        TMainForm form;
        if (!locked) form.AddStartNotice(lock.StatusText());
        form.SetDriverChoice(options.driver);
        if (options.pollGps) form.cbPollGPS->setChecked(true);
        if (options.trends) form.OpenTrendsAtStart();
        if (options.language) form.SetLanguageForRun(*options.language);
        if (options.demo) {
            const qint64 pid = QCoreApplication::applicationPid();
            SetUpDemo(form, demoLibrary.LoadPath(), DemoControlSocketPath(environment, pid, getuid()), pid);
        }
        QString traceProblem;
        if (!options.tracePath.isEmpty() && !form.StartTrace(options.tracePath, &traceProblem)) {
            std::fprintf(stderr, "cannot write the trace file %s: %s\n", qPrintable(options.tracePath),
                         qPrintable(traceProblem));
        }
        CloseOnQuitSignals(&form);
        bench_events::Configure(environment);
        form.show();
        if (!production.reportDir.isEmpty())
            form.StartProductionLine(production.checkTemplate, production.reportDir);
        // Runs once the message loop has taken the window's first events.
        QTimer::singleShot(0, &form, [] { bench_events::Mark(QStringLiteral("shown")); });
        if (!options.replayPath.isEmpty()) {
            // Before the first device check: the live tracker is left alone while it plays.
            QTimer::singleShot(0, &form,
                               [&form, &options] { form.Recordings().OpenRecording(options.replayPath); });
        }
        app.exec();
        delete AboutForm;
    });
    lock.Release();
    return result;
}
