/*
 * Samples one process through /proc: CPU time from its stat file, and the peak resident size and
 * each thread's voluntary switches from status files. BeginWindow must come first. It empties
 * last_, takes one Sample, copies that into atStart_ and records the CPU and wall start times.
 * Later Sample calls overwrite last_ per thread id, so SwitchesInWindow subtracts the start counts
 * from the latest ones.
 */
#include "proc_sampler.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::optional<std::uint64_t> StatusField(const std::string& path, const std::string& field) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Matches only the exact name followed by a colon, so a longer field that shares the
        // prefix is passed over. strtoull skips the blanks after the colon. A missing file or
        // field gives nullopt.
        if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() &&
            line[field.size()] == ':')
            return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return std::nullopt;
}

}  // namespace

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ProcSampler::Sample() {
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        const pid_t tid = static_cast<pid_t>(std::atol(entry->d_name));
        // A thread that ended after readdir listed it keeps its previous count, since nullopt
        // leaves its entry untouched.
        if (auto count = StatusField(tasks + "/" + entry->d_name + "/status", "voluntary_ctxt_switches"))
            last_[tid] = *count;
    }
    closedir(dir);
}

std::optional<double> ProcSampler::CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold blanks and parentheses: the fields follow its last ')'.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // Skipping ") " starts the stream at field 3. Fields 14 and 15 are user and system time in
    // clock ticks.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (n == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    // For example, 250 ticks at 100 ticks per second give 2.5 s.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ProcSampler::BeginWindow() {
    last_.clear();
    Sample();
    atStart_ = last_;
    cpuAtStart_ = CpuSeconds().value_or(0);
    wallAtStart_ = MonotonicSeconds();
}

std::uint64_t ProcSampler::SwitchesInWindow() const {
    std::uint64_t sum = 0;
    for (const auto& [tid, count] : last_) {
        const auto start = atStart_.find(tid);
        // A thread id absent at the start counts from zero.
        const std::uint64_t from = start == atStart_.end() ? 0 : start->second;
        if (count > from) sum += count - from;
    }
    return sum;
}

ProcessTimes ProcSampler::TimesInWindow() const {
    // When stat cannot be read, as after the process is gone, the CPU time falls back to the start
    // value and gives zero.
    return ProcessTimes{CpuSeconds().value_or(cpuAtStart_) - cpuAtStart_, MonotonicSeconds() - wallAtStart_};
}

std::optional<std::uint64_t> ProcSampler::PeakRssKib() const {
    return StatusField("/proc/" + std::to_string(pid_) + "/status", "VmHWM");
}
