// Start-up: one instance per user, the command line, the version, the main window and its message loop.
#include <QProcessEnvironment>
#include <cstdio>

#include "app/about_form.h"
#include "app/application.h"
#include "app/main_form.h"
#include "app/program_options.h"
#include "app/program_version.h"
#include "app/quit_signals.h"
#include "app/single_instance.h"

int main(int argc, char** argv) {
    SingleInstanceLock lock;
    if (!lock.TryAcquire(500)) return 0;  // another instance runs: end silently, leave it alone

    Application app(argc, argv);
    const ProgramOptions options =
        ParseProgramOptions(app.arguments(), QProcessEnvironment::systemEnvironment());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 2;
    }
    const int result = Application::Run([&app, &options] {
        ReadProgramVersion();
        TMainForm form;
        if (!options.tracePath.isEmpty() && !form.StartTrace(options.tracePath)) {
            std::fprintf(stderr, "cannot write the trace file %s\n", qPrintable(options.tracePath));
        }
        CloseOnQuitSignals(&form);
        form.show();
        app.exec();
        delete AboutForm;
    });
    lock.Release();
    return result;
}
