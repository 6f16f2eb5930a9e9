#include "core/control_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "core/control_protocol.h"
#include "core/control_socket.h"

namespace sim {

namespace {

constexpr std::size_t kLongestRequest = 4096;

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

bool ControlServer::Start(std::string* error) {
    if (thread_.joinable()) return true;
    const auto directory = ControlDirectory(true, error);
    if (!directory) return false;
    path_ = ControlSocketPath(*directory, getpid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path_.size() >= sizeof address.sun_path) {
        if (error) *error = path_ + ": path too long for a socket";
        return false;
    }
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || pipe2(wake_, O_CLOEXEC) != 0) {
        if (error) *error = "cannot create a socket";
        Stop();
        return false;
    }
    unlink(path_.c_str());  // left by an earlier process with this pid
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path_.c_str(), 0600) != 0 || listen(listener_, 4) != 0) {
        if (error) *error = path_ + ": cannot listen";
        Stop();
        return false;
    }
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void ControlServer::Stop() {
    if (thread_.joinable()) {
        const char byte = 1;
        if (write(wake_[1], &byte, 1) < 0) {
            // The pipe cannot be full with one byte; nothing else to do.
        }
        thread_.join();
    }
    if (listener_ >= 0) {
        close(listener_);
        listener_ = -1;
        unlink(path_.c_str());
    }
    for (int& fd : wake_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void ControlServer::Serve() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Answer(connection);
        close(connection);
    }
}

void ControlServer::Answer(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) return;
    timeval timeout{1, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string request;
    char buffer[512];
    while (request.size() <= kLongestRequest && request.find('\n') == std::string::npos) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    if (request.size() > kLongestRequest) {
        WriteAll(connection, "ERR request too long\n");
        return;
    }
    const std::size_t end = request.find('\n');
    if (end != std::string::npos) request.resize(end);
    WriteAll(connection, ExecuteControlRequest(request));
}

}  // namespace sim
