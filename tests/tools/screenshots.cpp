// Saves pictures of the main window, its GPS, sensor and CAN tabs, a recording and its playback, and the
// About window into the directory given, for the README. With the simulator built in, the window shows a
// simulated tracker; otherwise no device is attached.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <cstdint>
#include <cstdio>

#include "app/about_form.h"
#include "app/main_form.h"
#include "app/program_version.h"
#include "recording/playback_controller.h"
#include "recording/recorder.h"
#include "recording/recordings.h"
#include "support/empty_bus.h"

#ifdef ORV_HAVE_SIM
#include "core/sim_api.h"
#endif

namespace {

void Pause(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool Save(QWidget* window, const QString& path) {
    const bool ok = window->grab().save(path, "PNG");
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(path));
    return ok;
}

#ifdef ORV_HAVE_SIM
// A moment of the scenario at which the vehicle has driven with its cruise control on (the CCVS frame's
// cruise state) for a while and keeps on, or the middle of the drive when there is none. Leaves the
// scenario's time frozen.
std::int64_t CruisingMs(sim::DeviceId tracker) {
    int run = 0;
    for (std::int64_t ms = 60000; ms < 780000; ms += 1000) {
        sim::SetScenarioTimeMs(tracker, ms);
        bool cruising = false;
        for (const sim::CanRecord& record : sim::State(tracker).can) {
            const bool ccvs = ((record.identifier >> 8) & 0xFFFF) == 0xFEF1;
            if (ccvs && ((record.dataA >> 24) & 3) == 1) cruising = true;
        }
        run = cruising ? run + 1 : 0;
        if (run == 12) return ms - 8000;
    }
    return 400000;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    ReadProgramVersion();

#ifdef ORV_HAVE_SIM
    sim::ResetBus();
    const sim::DeviceId tracker = sim::AddTracker();
    const D2xxApi* api = &sim::Table();
#else
    const D2xxApi* api = EmptyBusApi();
#endif
    QTemporaryDir settings;
    TMainForm form(api, {settings.path(), settings.path()});
    form.show();
    Pause(1500);
#ifdef ORV_HAVE_SIM
    // The inputs tab while polling runs: the simulated tracker's inputs, voltages and counters.
    form.cbPollInputs->setChecked(true);
    if (form.btnStartPoll->isEnabled()) form.btnStartPollClick();
    Pause(2500);
#endif
    bool ok = Save(&form, QDir(out).filePath("main_window.png"));
#ifdef ORV_HAVE_SIM
    // The GPS tab while polling runs: the simulated receiver's fix, position and antenna.
    form.cbPollGPS->setChecked(true);
    form.PageControl1->setCurrentWidget(form.GPSTab);
    Pause(2500);
    ok = Save(&form, QDir(out).filePath("gps_tab.png")) && ok;
    // The sensor tabs while polling runs: the scenario's two tanks and 1-Wire sensors, and a key.
    form.cbPollLLS->setChecked(true);
    form.cbPollOW->setChecked(true);
    sim::TouchIButton(tracker, 0x0A1B2C3D4E5FULL);
    Pause(3500);
    form.PageControl1->setCurrentWidget(form.LLSSensors);
    Pause(300);
    ok = Save(&form, QDir(out).filePath("lls_tab.png")) && ok;
    form.PageControl1->setCurrentWidget(form.OWTab);
    Pause(300);
    ok = Save(&form, QDir(out).filePath("onewire_tab.png")) && ok;
    // The CAN tab while polling runs, the simulated vehicle cruising along the road.
    sim::SetScenarioTimeMs(tracker, CruisingMs(tracker));
    sim::SetScenarioTimeMs(tracker, -1);
    form.cbPollCAN->setChecked(true);
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    Pause(4500);
    ok = Save(&form, QDir(out).filePath("can_tab.png")) && ok;
    // Recording while polling runs: the state on the status line.
    form.Recordings().SetFolderForTest(QDir(settings.path()).filePath(QStringLiteral("recordings")));
    form.PageControl1->setCurrentWidget(form.Inputs);
    form.Recordings().ToggleRecording();
    Pause(5000);
    ok = Save(&form, QDir(out).filePath("recording_status.png")) && ok;
    const QString recording = form.Recordings().Recording().Path();
    form.Recordings().ToggleRecording();
    // The recording played back in the window, paused near its end (every group shown), with its bar under
    // the tabs.
    form.Recordings().OpenRecording(recording);
    for (int i = 0; i < 100 && !form.Playback().Running(); ++i) Pause(50);
    form.Playback().Pause();
    form.Playback().Seek(form.Playback().Duration() * 4 / 5);
    Pause(300);
    ok = form.Playback().Running() && Save(&form, QDir(out).filePath("playback_bar.png")) && ok;
    form.Recordings().ClosePlayback();
#endif

    form.N9Click();
    Pause(500);
    ok = AboutForm && Save(AboutForm, QDir(out).filePath("about_window.png")) && ok;
    form.close();
    Pause(1000);  // a running poll thread says goodbye to the tracker first
    delete AboutForm;
    return ok ? 0 : 1;
}
