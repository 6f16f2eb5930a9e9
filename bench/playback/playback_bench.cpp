// A seek to the end of a one-hour recording in the real window: the recording is made from the simulator's
// tracker model at scenario speed (every group polled at the poll cycle's intervals), opened for playback,
// and the time the seek takes is measured; the window must then show what playing it through shows (the
// replay tool's screen). Prints one line of JSON; exits 1 when the texts differ.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/main_form.h"
#include "core/control_protocol.h"
#include "core/sim_api.h"
#include "core/tracker_model.h"
#include "recording/playback_controller.h"
#include "recording/recordings.h"
#include "replay/recording_header.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"

namespace {

constexpr std::int64_t kHourMs = 3600 * 1000;

// The poll cycle's requests and their intervals, as a recording of every group polled holds them.
struct Request {
    const char* command;
    std::int64_t everyMs;
    std::int64_t offsetMs;
};
constexpr Request kRequests[] = {
    {"INPUTS_TEST", 250, 0},       {"COUNTERS_TEST", 10000, 5}, {"LLS_TEST", 2000, 10},
    {"1WIRE_SEARCH_1", 200, 15},   {"CAN_TEST", 500, 20},       {"GPS_CONTROL", 1000, 25},
    {"1WIRE_SEARCH_40", 5000, 30},
};

std::string OneHour(const QString& path) {
    sim::TrackerConfig config;
    config.seed = 11;
    sim::TrackerModel model(config);
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
    RecordingHeader header;
    header.program = QStringLiteral("bench");
    header.startedLocal = QStringLiteral("2026-01-02T03:04:05.000+00:00");
    header.startedUtc = 1767323045000;
    header.identity = {QStringLiteral("OV000001"), QStringLiteral("3.09"), QStringLiteral("4"),
                       QStringLiteral("d2xx")};
    out << HeaderText(header);
    const auto ask = [&](std::int64_t ms, const std::string& command) {
        model.SetScenarioTimeMs(ms);
        for (const sim::ModelExchange& e : model.Receive(command, ms))
            out << ms << ' ' << sim::Escaped(e.command) << " -> "
                << (e.reply ? sim::Escaped(*e.reply) : "(none)") << '\n';
    };
    ask(100, "START_TEST");
    ask(110, "LLS_SET_ADDR:1,2,0,0,0,0,0,0;");
    ask(120, "START_CAN_SEARCH");
    for (std::int64_t t = 200; t <= kHourMs; t += 5) {
        for (const Request& r : kRequests) {
            if ((t - 200) % r.everyMs == r.offsetMs) ask(t, r.command);
        }
        if (t % 600000 == 0) model.TouchIButton(0x0A1B2C3D4E5FULL + static_cast<std::uint64_t>(t));
    }
    ask(kHourMs + 10, "STOP_CAN_SEARCH");
    ask(kHourMs + 20, "STOP_CONTROL");
    out.close();
    return {};
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // A path given keeps the recording there, to look at or to play.
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("hour.orvtrace"));
    OneHour(path);
    const qint64 bytes = QFileInfo(path).size();

    sim::ResetBus();
    TMainForm form(&sim::Table(), SettingsDirs{dir.path(), dir.path()});
    form.SetMessageBoxForTest([](QMessageBox::Icon, const QString&, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    form.show();
    const long peakBefore = PeakKb();
    QElapsedTimer open;
    open.start();
    if (!form.Recordings().OpenRecording(path)) return 2;
    const qint64 openMs = open.elapsed();
    PlaybackController& playback = form.Playback();
    playback.Pause();
    QElapsedTimer seek;
    const double cpuBefore = CpuMs();
    seek.start();
    playback.Seek(playback.Duration());
    const qint64 seekMs = seek.elapsed();
    const double seekCpuMs = CpuMs() - cpuBefore;
    const long peakAfter = PeakKb();

    // Played through by the replay tool's runner: the texts the window must show now.
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    SessionStream stream(in);
    ReplayScreen screen(nullptr);
    ReplayRunner::Hooks hooks;
    hooks.time = [&screen](std::uint64_t ms) { screen.SetTime(ms); };
    hooks.reset = [&screen] { screen.Show(WholeResetView()); };
    ReplayRunner runner(stream, screen, std::move(hooks));
    runner.StartWith(QStringLiteral("3.09"), QStringLiteral("4"));
    while (runner.Step()) {
    }
    int compared = 0;
    int differing = 0;
    for (const auto& [name, text] : screen.Texts()) {
        QWidget* widget = form.FindControl(name);
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            shown = edit->text();
        else
            continue;
        ++compared;
        if (shown != text) {
            ++differing;
            std::fprintf(stderr, "%s: window \"%s\", played through \"%s\"\n", qPrintable(name),
                         qPrintable(shown), qPrintable(text));
        }
    }
    std::printf(
        "{\"recording_bytes\": %lld, \"recording_ms\": %llu, \"exchanges\": %zu, \"open_ms\": %lld, "
        "\"seek_to_end_ms\": %lld, \"seek_cpu_ms\": %.0f, \"budget_ms\": 1000, \"peak_kb_before\": %ld, "
        "\"peak_kb_after\": %ld, "
        "\"texts_compared\": %d, \"texts_differing\": %d}\n",
        static_cast<long long>(bytes), static_cast<unsigned long long>(playback.Duration()),
        playback.Scan().exchanges, static_cast<long long>(openMs), static_cast<long long>(seekMs), seekCpuMs,
        peakBefore, peakAfter, compared, differing);
    form.Recordings().ClosePlayback();
    return differing == 0 && compared > 0 ? 0 : 1;
}
