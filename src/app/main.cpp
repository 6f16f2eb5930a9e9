// Start-up: one instance per user, the version, the main window and its message loop.
#include <QApplication>

#include "app/about_form.h"
#include "app/main_form.h"
#include "app/program_version.h"
#include "app/single_instance.h"

int main(int argc, char** argv) {
    SingleInstanceLock lock;
    if (!lock.TryAcquire(500)) return 0;  // another instance runs: end silently, leave it alone

    QApplication app(argc, argv);
    ReadProgramVersion();
    int result = 0;
    {
        TMainForm form;
        form.show();
        app.exec();
        delete AboutForm;
    }
    lock.Release();
    return result;
}
