// Saves pictures of the main window, its GPS, sensor and CAN tabs, a recording and its playback, the trend
// window, the installation check list with the first page of its report, and the About window into the
// directory given, for the README. After the directory, "check": the check list's pictures only; "en": the
// inputs tab in English while polling (inputs_tab_en.png); "scaled": the CAN tab while polling at the scale
// the display gives (can_tab_200.png under QT_SCALE_FACTOR=2). With the simulator built in, the window shows
// a simulated tracker; otherwise no device is attached.
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <cstdint>
#include <cstdio>

#include "app/about_form.h"
#include "app/main_form.h"
#include "app/program_version.h"
#include "checks/check_window.h"
#include "checks/report_files.h"
#include "groups/lls/lls_names.h"
#include "recording/playback_controller.h"
#include "recording/recorder.h"
#include "recording/recordings.h"
#include "support/empty_bus.h"
#include "trends/trend_window.h"
#include "trends/trends.h"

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

// The check list on the simulated vehicle with the built-in template: the installer clears the LLS slots
// without a tank, switches the ignition off and opens and closes the door, and the fix holds; then the list
// and the first page of its report.
bool SaveCheckList(TMainForm& form, sim::DeviceId tracker, const QString& out) {
    sim::SetScenarioTimeMs(tracker, 120000);  // driving, with a fix
    sim::SetScenarioTimeMs(tracker, -1);
    for (int n = 1; n <= 8; ++n) {
        if (auto* edit = qobject_cast<QLineEdit*>(form.FindControl(lls::Address(n))))
            edit->setText(n <= 2 ? QString::number(n) : QString());
    }
    if (form.ActivePollThread) form.btnStartPollClick();  // the addresses go out when polling starts
    Pause(1500);
    for (QCheckBox* box : {form.cbPollInputs, form.cbPollLLS, form.cbPollCAN, form.cbPollGPS})
        box->setChecked(true);
    form.cbPollOW->setChecked(false);
    form.OpenCheckList();
    checks::CheckWindow* list = form.CheckList();
    list->SetOperatorName(QStringLiteral("Иванов И. И."));
    list->SetVehicle(QStringLiteral("А123ВС 77, XTA210990Y1234567"));
    list->UseBuiltInTemplate();
    form.btnStartPollClick();
    Pause(2000);
    sim::SetInput(tracker, 1, 0);
    sim::SetInput(tracker, 2, 1);
    Pause(1500);
    sim::SetInput(tracker, 2, 0);
    Pause(32000);
    list->resize(1220, 430);
    Pause(300);
    bool ok = Save(list, QDir(out).filePath("check_list.png"));
    QTemporaryDir pdfDir;
    const checks::ReportPaths paths = checks::ReportPathsFor(pdfDir.filePath(QStringLiteral("report")));
    ok = checks::WriteReport(list->Report(), paths).isEmpty() && ok;
    QProcess pdftoppm;
    pdftoppm.start(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
         paths.pdf, QDir(out).filePath(QStringLiteral("check_report"))});
    const bool converted = pdftoppm.waitForFinished(60000) && pdftoppm.exitCode() == 0;
    std::printf("%s %s\n", converted ? "saved" : "FAILED",
                qPrintable(QDir(out).filePath("check_report.png")));
    return ok && converted;
}

// The CAN tab while polling runs, the simulated vehicle cruising along the road.
bool SaveCanTab(TMainForm& form, sim::DeviceId tracker, const QString& path) {
    sim::SetScenarioTimeMs(tracker, CruisingMs(tracker));
    sim::SetScenarioTimeMs(tracker, -1);
    form.cbPollCAN->setChecked(true);
    if (!form.ActivePollThread && form.btnStartPoll->isEnabled()) form.btnStartPollClick();
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    Pause(4500);
    return Save(&form, path);
}
#endif

// The inputs tab while polling runs (with the simulator), the window shown in English.
bool SaveInputsInEnglish(TMainForm& form, const QString& out) {
    form.cbPollInputs->setChecked(true);
    if (form.btnStartPoll->isEnabled()) form.btnStartPollClick();
    Pause(2500);
    return Save(&form, QDir(out).filePath("inputs_tab_en.png"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    [[maybe_unused]] const bool checkOnly = only == QStringLiteral("check");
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
    if (only == QStringLiteral("en")) form.SetLanguageForRun(Language::English);
    form.show();
    Pause(1500);
    if (only == QStringLiteral("en") || only == QStringLiteral("scaled")) {
        bool saved = false;
        if (only == QStringLiteral("en")) {
            saved = SaveInputsInEnglish(form, out);
        } else {
#ifdef ORV_HAVE_SIM
            const int percent = qRound(form.devicePixelRatio() * 100);
            saved =
                SaveCanTab(form, tracker, QDir(out).filePath(QStringLiteral("can_tab_%1.png").arg(percent)));
#endif
        }
        form.close();
        Pause(1000);  // a running poll thread says goodbye to the tracker first
        return saved ? 0 : 1;
    }
#ifdef ORV_HAVE_SIM
    if (checkOnly) {
        const bool saved = SaveCheckList(form, tracker, out);
        form.close();
        Pause(1000);
        return saved ? 0 : 1;
    }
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
    ok = SaveCanTab(form, tracker, QDir(out).filePath("can_tab.png")) && ok;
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

    // The trend window: the supply voltage and tank 1's level over five minutes of the drive. The scenario
    // and the display's clock run six times faster than the real one, so the five minutes take less than
    // one; the first 20 seconds fill the chart from its left edge.
    constexpr std::int64_t kDriveFromMs = 100000, kDriveToMs = 420000, kPace = 6;
    QElapsedTimer drive;
    const ReadingTime origin = QDateTime::currentMSecsSinceEpoch();
    form.Display().SetTimeSource([&drive, origin] { return origin + drive.elapsed() * kPace; });
    drive.start();
    form.Charts().Open();
    TrendWindow* trends = form.Charts().Window();
    trends->SetTicked({QStringLiteral("inputs.supply.v"), QStringLiteral("lls.1.level")});
    trends->SetMinutes(5);
    trends->resize(1000, 560);
    while (drive.elapsed() * kPace < kDriveToMs - kDriveFromMs) {
        sim::SetScenarioTimeMs(tracker, kDriveFromMs + drive.elapsed() * kPace);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    sim::SetScenarioTimeMs(tracker, kDriveToMs);
    Pause(300);  // the chart's last repaint
    ok = Save(trends, QDir(out).filePath("trends.png")) && ok;
    trends->close();
    // The clock goes on at its own pace from where the drive ended: an earlier time would start the trends
    // afresh, and the check list's held rules need it to move.
    const ReadingTime end = origin + drive.elapsed() * kPace;
    drive.restart();
    form.Display().SetTimeSource([&drive, end] { return end + drive.elapsed(); });
    sim::SetScenarioTimeMs(tracker, -1);

    ok = SaveCheckList(form, tracker, out) && ok;
#endif

    form.N9Click();
    Pause(500);
    ok = AboutForm && Save(AboutForm, QDir(out).filePath("about_window.png")) && ok;
    form.close();
    Pause(1000);  // a running poll thread says goodbye to the tracker first
    delete AboutForm;
    return ok ? 0 : 1;
}
