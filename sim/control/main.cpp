// orvantrix-sim: controls the tracker simulator inside a running program (plug, unplug, inputs, keys,
// faults, the command log) through the simulator's control socket.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/control_socket.h"

namespace {

// Printed to standard error by Usage. The command words are joined and sent to the simulator
// without being checked here, so this text is the only description of them on this side.
constexpr const char* kUsage =
    "usage: orvantrix-sim [--pid PID] [--device ID] COMMAND [ARGS]\n"
    "commands:\n"
    "  list                      devices on the simulated bus\n"
    "  plug | unplug             plug the tracker in or pull it out\n"
    "  serial TEXT               the serial number the tracker reports from its next plug on\n"
    "  set input N V             discrete input N (1-8) to value V\n"
    "  set analog N RAW          converter reading of analog input 1 or 2, the supply (3 or supply) or the\n"
    "                            backup battery (4 or backup), held until release analog N\n"
    "  set gps fix on|off        the receiver with or without a valid fix, held until release gps\n"
    "  touch ibutton KEY         lay a key on the reader (hexadecimal, up to 16 digits)\n"
    "  fault KIND [name=value]   silence late split truncate garble oversize remove open-fails;\n"
    "                            options command= count= delay= gap= pieces= bytes= status=\n"
    "  clear faults              remove every fault\n"
    "  log                       commands the tracker received, with millisecond stamps\n"
    "  firmware X.YY | hardware N | latency MS\n"
    "  bridge on|off                the FTDI bridge's packets and latency timer (on), or whole replies\n"
    "  bridge latency MS|off        the bridge keeps MS whatever the program sets (off: the program's)\n"
    "  bridge rate N|off            the tracker writes N bytes a millisecond (off: a reply at once)\n"
    "  quirk open-unnamed on|off    an open device lists without its description\n"
    "  quirk list-fails STATUS|off  every device listing fails with STATUS (18: no access to the USB bus)\n";

// Prints the problem (if any) and the usage text, then returns 2 as the exit status for a wrong
// command line; with a null problem only the usage text is printed.
int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "orvantrix-sim: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

// Accepts only a whole, positive decimal number: "" fails the *text test, "12x" leaves ptr short
// of end, "0" and "-3" fail value > 0, "+5" is not parsed by from_chars, and a value too large for
// long long gives a nonzero ec.
bool Number(const char* text, long long& value) {
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    return *text && ec == std::errc() && ptr == end && value > 0;
}

}  // namespace

// Exit statuses: 0 for an OK answer, 1 for an ERR answer, 2 for a bad command line, 3 when no
// simulator can be reached or it gives no answer.
int main(int argc, char** argv) {
    long long pid = 0, device = 0;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The comma operator prints the usage text and then returns 0, since help was asked for
        // and is not an error.
        if (arg == "--help" || arg == "-h") return Usage(nullptr), 0;
        // Options count only before the first command word; after it, "--pid" or "--device" is
        // passed on as an ordinary word.
        if (words.empty() && (arg == "--pid" || arg == "--device")) {
            if (i + 1 >= argc) return Usage((arg + " needs a number").c_str());
            long long& target = arg == "--pid" ? pid : device;
            if (!Number(argv[++i], target)) return Usage((arg + " needs a positive number").c_str());
            continue;
        }
        // The request travels as one line ended by a line feed, so a break inside an argument
        // would end it early.
        if (arg.find_first_of("\r\n") != std::string::npos)
            return Usage("arguments may not contain line breaks");
        words.push_back(arg);
    }
    if (words.empty()) return Usage("no command given");
    // "clear faults" goes to the simulator as the single word "clear"; any other form of clear is
    // sent as typed.
    if (words[0] == "clear" && words.size() == 2 && words[1] == "faults") words.pop_back();

    // Device 0 means none was given, since Number rejects 0; otherwise the request is prefixed,
    // e.g. --device 2 plug becomes "device 2 plug".
    std::string request = device ? "device " + std::to_string(device) + " " : std::string();
    for (std::size_t i = 0; i < words.size(); ++i) request += (i ? " " : "") + words[i];
    // The limit is measured before the line feed is appended below.
    if (request.size() > 1000) return Usage("request too long");

    std::string error;
    const auto directory = sim::ControlDirectory(false, &error);
    if (!directory) {
        std::fprintf(stderr, "orvantrix-sim: no running simulator found (%s)\n", error.c_str());
        return 3;
    }
    std::string path;
    // With --pid the path is built without checking that the socket exists; a missing one shows up
    // as the connect failure further down.
    if (pid) {
        path = sim::ControlSocketPath(*directory, static_cast<pid_t>(pid));
    } else {
        const auto sockets = sim::FindControlSockets(*directory);
        if (sockets.empty()) {
            std::fprintf(stderr, "orvantrix-sim: no running simulator found in %s\n", directory->c_str());
            return 3;
        }
        // The socket in front of the list is the one used; the order comes from
        // FindControlSockets.
        if (sockets.size() > 1) {
            std::fprintf(stderr,
                         "orvantrix-sim: %zu simulators run; using the newest (pid %d); choose with --pid\n",
                         sockets.size(), static_cast<int>(sockets[0].pid));
        }
        path = sockets[0].path;
    }

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, hence >=, and the copy includes it (size + 1).
    if (path.size() >= sizeof address.sun_path) return Usage("socket path too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "orvantrix-sim: cannot reach the simulator at %s\n", path.c_str());
        if (fd >= 0) close(fd);
        return 3;
    }
    request += "\n";
    // MSG_NOSIGNAL turns a peer that has closed into an error return instead of a SIGPIPE that
    // would end the tool; a partial send also counts as failure.
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        std::fprintf(stderr, "orvantrix-sim: the simulator closed the connection\n");
        close(fd);
        return 3;
    }
    // Closing the write half tells the simulator the request is complete; the answer is then read
    // until the peer closes (recv returns 0) or an error occurs.
    shutdown(fd, SHUT_WR);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(fd);

    // The first line is the status and the rest the body; with no line feed the whole answer is
    // the status, and an empty answer falls through to "no answer".
    const std::size_t end = answer.find('\n');
    const std::string status = answer.substr(0, end);
    const std::string body = end == std::string::npos ? std::string() : answer.substr(end + 1);
    if (status == "OK") {
        std::fputs(body.c_str(), stdout);
        return 0;
    }
    if (status.rfind("ERR ", 0) == 0) {
        std::fprintf(stderr, "orvantrix-sim: %s\n", status.substr(4).c_str());
        return 1;
    }
    std::fprintf(stderr, "orvantrix-sim: no answer from the simulator\n");
    return 3;
}
