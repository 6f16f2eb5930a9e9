#pragma once
// Where the control socket of a simulator process lives: the user's runtime directory, or a private
// directory of the user under /tmp. Only the user can reach it.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace sim {

// The directory, checked to be the user's own and closed to others; create makes the /tmp fallback.
std::optional<std::string> ControlDirectory(bool create, std::string* error);
std::string ControlSocketPath(const std::string& directory, pid_t pid);

struct ControlSocket {
    pid_t pid;
    std::string path;
    long long modifiedNs;
};
// Sockets of simulator processes that are still running, newest first.
std::vector<ControlSocket> FindControlSockets(const std::string& directory);

}  // namespace sim
