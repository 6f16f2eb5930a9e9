// Start-up: one instance per user, the version, the main window and its message loop.
#include "app/about_form.h"
#include "app/application.h"
#include "app/main_form.h"
#include "app/program_version.h"
#include "app/quit_signals.h"
#include "app/single_instance.h"

int main(int argc, char** argv) {
    SingleInstanceLock lock;
    if (!lock.TryAcquire(500)) return 0;  // another instance runs: end silently, leave it alone

    Application app(argc, argv);
    const int result = Application::Run([&app] {
        ReadProgramVersion();
        TMainForm form;
        CloseOnQuitSignals(&form);
        form.show();
        app.exec();
        delete AboutForm;
    });
    lock.Release();
    return result;
}
