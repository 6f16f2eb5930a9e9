// The whole program on the drop-in simulator, measured from outside through /proc: idle with the tracker
// identified, polling every group, the time to the window and from plug to "Устройство подключено"; then the
// floor client polling the same way. Writes the figures as JSON.
//
// The program reports its window and status texts through its opt-in bench marks (ORV_BENCH_EVENTS), stamped
// with the monotonic clock this tool reads too.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "proc_sampler.h"

namespace fs = std::filesystem;

namespace {

// Marks are matched by prefix after "status ", so these texts must equal the start of what the
// program reports.
const std::string kConnected = "Устройство подключено";
const std::string kDisconnected = "Устройство отключено";
// Groups the poll cycle asks for, by the commands that ask.
const std::vector<std::pair<std::string, std::string>> kGroupCommands = {{"inputs", "INPUTS_TEST"},
                                                                         {"lls", "LLS_TEST"},
                                                                         {"can", "CAN_TEST"},
                                                                         {"onewire", "1WIRE_SEARCH_1"},
                                                                         {"gps", "GPS_CONTROL"}};

// Only ParseOptions fills this. build and out must be set, seconds is at least 1 and warmupSeconds
// at least 0.
struct Options {
    fs::path build;
    int seconds = 60;
    int warmupSeconds = 5;
    fs::path out;
};

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Ends the bench; the processes it started are ended and its directories removed on the way out.
struct BenchFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws rather than exits, so stack unwinding runs the Program and Sandbox destructors: the
// children are stopped and the directories removed before main prints the reason.
[[noreturn]] void Fail(const std::string& why) {
    throw BenchFailure(why);
}

// A private directory: the program's copy and its settings, the runtime directory (lock file, the
// simulator's control socket), the home, the marks and the logs.
struct Sandbox {
    fs::path root;
    fs::path runtime;
    fs::path events;
    fs::path commandLog;

    Sandbox() {
        char name[] = "/tmp/orv-bench-XXXXXX";
        // mkdtemp fills in the XXXXXX in place and creates the directory with owner-only access.
        // The runtime directory below is set to owner-only as well, as XDG_RUNTIME_DIR requires.
        if (!mkdtemp(name)) Fail("cannot make a temporary directory");
        root = name;
        runtime = root / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directories(root / "home");
        events = root / "events.txt";
        commandLog = root / "commands.log";
    }
    ~Sandbox() {
        std::error_code ignored;
        // Uses the error_code overload, so a failed removal during unwinding never throws from the
        // destructor.
        fs::remove_all(root, ignored);
    }
};

// Runs argv[0] as a path, with no PATH search, and with env as the whole environment.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const fs::path& output) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is appended to output and standard error is duplicated onto it, so both
    // streams land in one log.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) Fail("cannot start " + argv[0] + ": " + std::strerror(error));
    return pid;
}

// Waits up to timeout seconds for the child to end; true when it did.
bool WaitEnd(pid_t pid, double timeout) {
    const double until = MonotonicSeconds() + timeout;
    while (MonotonicSeconds() < until) {
        int status = 0;
        // WNOHANG gives 0 while the child runs. A negative result, such as for a child already
        // reaped, is taken as ended too.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0) return true;
        Pause(0.02);
    }
    return false;
}

// Sends SIGTERM and allows 10 s to exit, then SIGKILL with 5 s more. WaitEnd reaps the child when
// it ends within either wait.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    if (!WaitEnd(pid, 10)) {
        kill(pid, SIGKILL);
        WaitEnd(pid, 5);
    }
}

// The first mark beginning with text stamped after since (seconds), within timeout seconds.
// A program that ends meanwhile is reaped (pid becomes -1) and fails the bench.
std::optional<double> WaitMark(const fs::path& events, const std::string& text, double since, double timeout,
                               pid_t& pid) {
    const double until = MonotonicSeconds() + timeout;
    while (MonotonicSeconds() < until) {
        // The whole file is read again from the start on each poll, so a mark written between
        // polls is found on the next one.
        std::ifstream in(events);
        std::string line;
        while (std::getline(in, line)) {
            const auto blank = line.find(' ');
            if (blank == std::string::npos) continue;
            // Each line is "<milliseconds> <text>". Dividing by 1000 puts the stamp on the
            // MonotonicSeconds scale, so 12345678.5 becomes 12345.6785 s. A since of 0 accepts any
            // mark.
            const double stamp = std::strtod(line.c_str(), nullptr) / 1000.0;
            if (stamp >= since && line.compare(blank + 1, text.size(), text) == 0) return stamp;
        }
        // pid is cleared before Fail so that Program's destructor does not signal a process that
        // has already been reaped.
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            Fail("the program ended early");
        }
        Pause(0.005);
    }
    return std::nullopt;
}

// One measured window. threads counts every thread id seen in it, ended ones included.
struct Window {
    double cpuShare = 0;  // of one core
    double switchesPerSecond = 0;
    std::uint64_t switches = 0;
    double seconds = 0;
    std::size_t threads = 0;
};

Window Measure(ProcSampler& sampler, int seconds) {
    sampler.BeginWindow();
    const double end = MonotonicSeconds() + seconds;
    while (MonotonicSeconds() < end) {
        // Pauses at most 0.25 s between samples and shortens the last pause to the time left. A
        // thread that ends in the window therefore loses at most a quarter second of switches.
        Pause(std::min(0.25, std::max(0.0, end - MonotonicSeconds())));
        sampler.Sample();
    }
    const ProcessTimes times = sampler.TimesInWindow();
    Window w;
    w.seconds = times.wallSeconds;
    // Share of one core: 0.3 s of CPU over 60 s of wall time gives 0.005, printed as cpu_percent
    // 0.5000.
    w.cpuShare = times.cpuSeconds / times.wallSeconds;
    w.switches = sampler.SwitchesInWindow();
    w.switchesPerSecond = static_cast<double>(w.switches) / times.wallSeconds;
    w.threads = sampler.ThreadsSeen();
    return w;
}

std::map<std::string, int> CommandCounts(const fs::path& log) {
    std::map<std::string, int> counts;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, tick, command;
        // Whitespace splits each line into device, time and command. A command counts for every
        // group whose command it begins with.
        fields >> device >> tick >> command;
        for (const auto& [group, prefix] : kGroupCommands) {
            if (command.compare(0, prefix.size(), prefix) == 0) ++counts[group];
        }
    }
    return counts;
}

// The trend window's section for the run with it open: 8 series of four groups, the hour's window.
const std::string kTrendSettings =
    "[TRENDS]\nMinutes=60\nSeries=inputs.supply.v,inputs.backup.v,inputs.ain.1.v,inputs.ain.2.v,"
    "lls.1.level,lls.2.level,can.engine_speed,can.speed\n";

class Program {
  public:
    // trends: the trend window's settings section, opened at start with --trends; empty: not opened.
    Program(const Options& options, Sandbox& box, const std::string& settings, bool pollGps,
            const std::string& trends = {})
        : box_(box) {
        // The binary is copied into the sandbox and the settings file written beside it. MainForm
        // holds the settings string, and the trends section, when given, follows [COMMON].
        const fs::path program = box.root / "orvantrix-control";
        fs::copy_file(options.build / "src" / "orvantrix-control", program);
        std::ofstream(box.root / "Velmorabench.ini") << "[COMMON]\nMainForm=" << settings << "\n" << trends;
        // This list is the program's whole environment: the simulator library path, the offscreen
        // Qt platform, runtime, home and config paths inside this sandbox, the marks file and the
        // command log path.
        std::vector<std::string> env = {
            "PATH=/usr/bin:/bin",
            "LD_LIBRARY_PATH=" + (options.build / "simlib").string(),
            "QT_QPA_PLATFORM=offscreen",
            "XDG_RUNTIME_DIR=" + box.runtime.string(),
            "HOME=" + (box.root / "home").string(),
            "XDG_CONFIG_HOME=" + (box.root / "home" / ".config").string(),
            "ORV_BENCH_EVENTS=" + box.events.string(),
            "ORV_SIM_LOG_AT_EXIT=" + box.commandLog.string(),
        };
        // Taken before the spawn, so start_to_window_ms includes process creation.
        startedAt_ = MonotonicSeconds();
        std::vector<std::string> argv = {program.string()};
        if (pollGps) argv.push_back("--poll-gps");  // the settings file stores no GPS selection
        if (!trends.empty()) argv.push_back("--trends");
        pid_ = Spawn(argv, env, box.root / "program.log");
    }
    // Bench declares each Program after its Sandbox, so the Program is destroyed first and its
    // process stops before the directory is removed.
    ~Program() {
        if (pid_ > 0) Stop(pid_);
    }
    pid_t Pid() const { return pid_; }
    double StartedAt() const { return startedAt_; }
    void End() {
        // pid_ becomes -1 so that the destructor does not stop the process a second time.
        Stop(pid_);
        pid_ = -1;
    }
    double Mark(const std::string& text, double since, double timeout = 30) {
        const auto stamp = WaitMark(box_.events, text, since, timeout, pid_);
        if (!stamp) {
            // The directory goes with the failure: its output goes into the message.
            std::ifstream log(box_.root / "program.log");
            const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            Fail("no mark \"" + text + "\" from the program; its output:\n" + output);
        }
        return *stamp;
    }

  private:
    Sandbox& box_;
    pid_t pid_ = -1;
    double startedAt_ = 0;
};

// The simulator's control tool on the program's simulator; true when it succeeded.
bool SimTool(const Options& options, const Sandbox& box, pid_t pid, const std::string& command) {
    // Only XDG_RUNTIME_DIR is passed; it points the tool at the simulator's control socket in this
    // sandbox. The bench blocks until the tool exits.
    const pid_t tool =
        Spawn({(options.build / "sim" / "orvantrix-sim").string(), "--pid", std::to_string(pid), command},
              {"XDG_RUNTIME_DIR=" + box.runtime.string()}, box.root / "tool.log");
    int status = 0;
    waitpid(tool, &status, 0);
    // Success needs a normal exit with status 0, so a tool ended by a signal counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Json(const Window& w) {
    char text[256];
    // 256 bytes hold the five fields. cpu_percent is the share of one core times 100.
    std::snprintf(text, sizeof text,
                  "{\"seconds\": %.1f, \"cpu_percent\": %.4f, \"voluntary_switches\": %llu, "
                  "\"switches_per_second\": %.2f, \"threads\": %zu}",
                  w.seconds, 100.0 * w.cpuShare, static_cast<unsigned long long>(w.switches),
                  w.switchesPerSecond, w.threads);
    return text;
}

std::string Json(const std::map<std::string, int>& counts) {
    std::string text = "{";
    // Every group appears, in kGroupCommands order, with 0 for a group never polled. The comma
    // goes before each entry but the first.
    for (const auto& [group, prefix] : kGroupCommands) {
        if (text.size() > 1) text += ", ";
        const auto it = counts.find(group);
        text += "\"" + group + "\": " + std::to_string(it == counts.end() ? 0 : it->second);
    }
    return text + "}";
}

bool AllGroups(const std::map<std::string, int>& counts) {
    // True only when every group has a count above zero.
    return std::all_of(kGroupCommands.begin(), kGroupCommands.end(), [&](const auto& group) {
        return counts.count(group.first) && counts.at(group.first) > 0;
    });
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    // Arguments are read as name-value pairs. A lone trailing argument is ignored, and an unknown
    // name fails the bench.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--build")
            options.build = value;
        else if (name == "--seconds")
            options.seconds = std::max(1, std::atoi(value.c_str()));
        else if (name == "--warmup")
            options.warmupSeconds = std::max(0, std::atoi(value.c_str()));
        else if (name == "--out")
            options.out = value;
        else
            Fail("unknown option " + name);
    }
    if (options.build.empty() || options.out.empty())
        Fail("usage: orv-whole-bench --build DIR --out FILE [--seconds N] [--warmup N]");
    return options;
}

// Each scenario runs in its own block, so its Program and Sandbox are gone before the next one
// starts. The JSON is built in order and written only when all four scenarios succeed.
int Bench(const Options& options) {
    std::ostringstream json;
    json << "{\n  \"window_seconds\": " << options.seconds << ",\n";

    {  // Idle: identified, not polling; then the plug test.
        Sandbox box;
        Program program(options, box, "100,100,800,560,0,0,0,0,0", false);
        // Both marks are accepted from any time since start; the warmup begins only after the
        // connected status.
        const double shown = program.Mark("shown", 0);
        program.Mark("status " + kConnected, 0);
        std::fprintf(stderr, "idle: %d s\n", options.seconds);
        Pause(options.warmupSeconds);
        ProcSampler sampler(program.Pid());
        const Window idle = Measure(sampler, options.seconds);
        std::vector<double> plugs;
        // Three unplug-plug rounds. Each plug is timed from just before the tool runs to the first
        // connected mark stamped after that moment.
        for (int round = 0; round < 3; ++round) {
            const double before = MonotonicSeconds();
            if (!SimTool(options, box, program.Pid(), "unplug")) Fail("orvantrix-sim unplug failed");
            // before is taken ahead of the unplug, so an older disconnected mark cannot satisfy
            // this wait.
            program.Mark("status " + kDisconnected, before);
            Pause(0.5);
            const double plugged = MonotonicSeconds();
            if (!SimTool(options, box, program.Pid(), "plug")) Fail("orvantrix-sim plug failed");
            plugs.push_back(program.Mark("status " + kConnected, plugged) - plugged);
            Pause(0.5);
        }
        // After sorting, plugs[1] is the median of the three rounds and is the figure reported.
        std::sort(plugs.begin(), plugs.end());
        // Read before End, since PeakRssKib gives none once the process is gone.
        const std::uint64_t rss = sampler.PeakRssKib().value_or(0);
        program.End();
        json << "  \"start_to_window_ms\": " << 1000.0 * (shown - program.StartedAt()) << ",\n";
        json << "  \"plug_to_connected_ms\": " << 1000.0 * plugs[plugs.size() / 2] << ",\n";
        json << "  \"plug_to_connected_ms_all\": [";
        for (std::size_t i = 0; i < plugs.size(); ++i) json << (i ? ", " : "") << 1000.0 * plugs[i];
        json << "],\n  \"idle\": " << Json(idle) << ",\n  \"idle_peak_rss_kib\": " << rss << ",\n";
    }

    double programCpu = 0;
    {  // Polling every group, started by the settings (and the GPS selection by its bench switch).
        Sandbox box;
        Program program(options, box, "100,100,800,560,1,1,1,1,1", true);
        program.Mark("status " + kConnected, 0);
        std::fprintf(stderr, "polling: %d s\n", options.seconds);
        Pause(options.warmupSeconds);
        ProcSampler sampler(program.Pid());
        const Window polling = Measure(sampler, options.seconds);
        const std::uint64_t rss = sampler.PeakRssKib().value_or(0);
        program.End();
        // Read after End, because the command log path is handed over as ORV_SIM_LOG_AT_EXIT.
        const auto counts = CommandCounts(box.commandLog);
        // Kept for program_to_floor_cpu, which compares this polling run, not the trends run, with
        // the floor.
        programCpu = polling.cpuShare;
        json << "  \"polling\": " << Json(polling) << ",\n  \"polling_peak_rss_kib\": " << rss
             << ",\n  \"polling_requests\": " << Json(counts)
             << ",\n  \"polling_all_groups\": " << (AllGroups(counts) ? "true" : "false") << ",\n";
        if (!AllGroups(counts)) std::fprintf(stderr, "warning: the program did not poll every group\n");
    }

    {  // Polling every group as above with the trend window open, charting 8 series over 60 minutes.
        Sandbox box;
        Program program(options, box, "100,100,800,560,1,1,1,1,1", true, kTrendSettings);
        program.Mark("status " + kConnected, 0);
        std::fprintf(stderr, "polling with trends: %d s\n", options.seconds);
        Pause(options.warmupSeconds);
        ProcSampler sampler(program.Pid());
        const Window trends = Measure(sampler, options.seconds);
        const std::uint64_t rss = sampler.PeakRssKib().value_or(0);
        program.End();
        json << "  \"trends\": " << Json(trends) << ",\n  \"trends_peak_rss_kib\": " << rss << ",\n";
    }

    {  // The floor: the same requests at the same cadence from a minimal client on the simulator.
        Sandbox box;
        std::fprintf(stderr, "floor: %d s\n", options.seconds);
        // The floor client runs for warmup plus window plus 2 s, so it is still polling when the
        // measurement ends. It writes its command log to the path given in its arguments.
        const pid_t floor = Spawn(
            {(options.build / "bench" / "orv-floor-client").string(), "--seconds",
             std::to_string(options.seconds + options.warmupSeconds + 2), "--log", box.commandLog.string()},
            {"XDG_RUNTIME_DIR=" + box.runtime.string()}, box.root / "floor.log");
        Pause(options.warmupSeconds);
        ProcSampler sampler(floor);
        const Window w = Measure(sampler, options.seconds);
        // Allows up to 30 s for it to end and write its command log; otherwise it is stopped.
        if (!WaitEnd(floor, 30)) Stop(floor);
        const auto counts = CommandCounts(box.commandLog);
        json << "  \"floor\": " << Json(w) << ",\n  \"floor_requests\": " << Json(counts) << ",\n";
        // For example, the program at 2% against the floor at 0.5% gives 4. A floor with no CPU
        // time gives 0 instead of a division by zero.
        json << "  \"program_to_floor_cpu\": " << (w.cpuShare > 0 ? programCpu / w.cpuShare : 0.0) << "\n}\n";
    }

    // The same JSON goes to the out file and to standard output.
    std::ofstream(options.out) << json.str();
    std::fputs(json.str().c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // ParseOptions runs inside the try, so a bad option is reported like any other failure, and
    // the destructors have already run by the time the message prints.
    try {
        return Bench(ParseOptions(argc, argv));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "orv-whole-bench: %s\n", failure.what());
        return 1;
    }
}
