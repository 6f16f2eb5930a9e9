/*
 * Finds the user's control directory, names each process's socket after its pid, and lists the
 * sockets of processes still alive. ControlDirectory prefers XDG_RUNTIME_DIR when it is absolute
 * and private, otherwise a per-uid directory under /tmp. FindControlSockets parses pids back out
 * of names made by ControlSocketPath.
 */
#include "core/control_socket.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace sim {

namespace {

constexpr const char* kPrefix = "orvantrix-sim-";
constexpr const char* kSuffix = ".sock";

// lstat does not follow links, so a symlink to a directory fails S_ISDIR; any group or other
// permission bit rejects the directory.
bool Private(const std::string& path, std::string* error) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        if (error) *error = path + ": does not exist";
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        if (error) *error = path + ": not a directory of this user closed to others";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ControlDirectory(bool create, std::string* error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && Private(runtime, nullptr)) return std::string(runtime);
    const std::string fallback = "/tmp/orvantrix-sim-" + std::to_string(getuid());
    // EEXIST is accepted, but the existing directory must still pass Private's owner and mode
    // checks.
    if (create && mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = fallback + ": cannot create";
        return std::nullopt;
    }
    if (!Private(fallback, error)) return std::nullopt;
    return fallback;
}

std::string ControlSocketPath(const std::string& directory, pid_t pid) {
    return directory + "/" + kPrefix + std::to_string(pid) + kSuffix;
}

std::vector<ControlSocket> FindControlSockets(const std::string& directory) {
    std::vector<ControlSocket> found;
    DIR* dir = opendir(directory.c_str());
    if (!dir) return found;
    const std::string prefix = kPrefix;
    const std::string suffix = kSuffix;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The name must be longer than prefix and suffix together, so at least one character lies
        // between them.
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // At most nine digits, so stol cannot overflow and the value fits pid_t; "0" passes here
        // but is rejected below.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 only tests existence; EPERM leaves the entry, as only ESRCH means the process
        // is gone.
        if (pid <= 0 || (kill(pid, 0) != 0 && errno == ESRCH)) continue;  // left behind by a crashed process
        const std::string path = directory + "/" + name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid()) continue;
        found.push_back(ControlSocket{
            pid, path, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec});
    }
    closedir(dir);
    // Sorted by modification time, largest first.
    std::sort(found.begin(), found.end(),
              [](const ControlSocket& a, const ControlSocket& b) { return a.modifiedNs > b.modifiedNs; });
    return found;
}

}  // namespace sim
