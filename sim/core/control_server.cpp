/*
 * Serves the control protocol on a Unix-domain socket from one background thread. Start binds the
 * socket with mode 0600 and launches Serve, which waits on the listener and on the read end of a
 * pipe and passes one connection at a time to Answer. Answer reads one line, runs it through
 * ExecuteControlRequest and writes the reply. Stop writes one byte into the pipe; nothing reads
 * it, so every later poll on it in Serve, WaitFor and Stopping sees it ready and the thread
 * returns.
 */
#include "core/control_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/control_protocol.h"
#include "core/control_socket.h"

namespace sim {

namespace {

// The read loop checks this before each 512-byte read, so at most 4608 bytes are held; a request
// that grows past it is refused, not run.
constexpr std::size_t kLongestRequest = 4096;

// Steady clock, so connection deadlines do not jump when the wall clock is set.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Non-blocking, so recv and send on the connection return EAGAIN instead of stalling the serving
// thread past its deadline.
int SystemAccept(int listener) {
    return accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
}

// Errors worth an immediate retry: nothing was pending, a signal interrupted, or the client left
// before the accept.
bool Transient(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR || error == ECONNABORTED;
}

}  // namespace

bool ControlServer::Start(std::string* error) {
    if (thread_.joinable()) return true;
    const auto directory = ControlDirectory(true, error);
    if (!directory) return false;
    path_ = ControlSocketPath(*directory, getpid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero copied below, so a path exactly sizeof sun_path
    // long is refused.
    if (path_.size() >= sizeof address.sun_path) {
        if (error) *error = path_ + ": path too long for a socket";
        return false;
    }
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    // Non-blocking: a connection that goes between the listener's readiness and its accept leaves nothing to
    // wait for.
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
    if (accept_ == nullptr) accept_ = &SystemAccept;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

// Join before closing, since the thread polls listener_ and wake_[0] until it returns; each step
// checks its descriptor, so Stop also works after a failed Start or a second time.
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

bool ControlServer::Stopping(int ms) const {
    pollfd wake{wake_[0], POLLIN, 0};
    return poll(&wake, 1, ms) > 0;
}

// The time left is recomputed on each pass, so EINTR retries do not stretch the deadline:
// interrupted 1500 ms into a 2000 ms wait, poll runs again for 500 ms.
ControlServer::Wait ControlServer::WaitFor(int fd, short events, long long deadlineMs) const {
    for (;;) {
        const long long left = deadlineMs - NowMs();
        if (left <= 0) return Wait::TimedOut;
        pollfd fds[2] = {{fd, events, 0}, {wake_[0], POLLIN, 0}};
        const int ready = poll(fds, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Wait::Failed;
        // The wake pipe is checked first, so a stop wins even when the connection is ready;
        // hang-up and error count as Ready so the following recv or send reports them.
        if (fds[1].revents) return Wait::Stopping;
        if (fds[0].revents & (events | POLLHUP | POLLERR | POLLNVAL)) return Wait::Ready;
    }
}

void ControlServer::Serve() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = poll(fds, 2, -1);
        if (ready < 0) {
            // Failures other than EINTR pause kAcceptRetryMs so a lasting error does not spin.
            if (errno != EINTR && Stopping(kAcceptRetryMs)) return;
            continue;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int connection = accept_(listener_);
        if (connection < 0) {
            // Out of descriptors (EMFILE) the connection stays queued and the listener readable: trying again
            // at once would spin. Only a connection gone meanwhile is tried again at once.
            if (!Transient(errno) && Stopping(kAcceptRetryMs)) return;
            continue;
        }
        // Connections are answered one after another, so a slow client delays later ones by up to
        // kConnectionDeadlineMs.
        const bool goOn = Answer(connection);
        close(connection);
        if (!goOn) return;
    }
}

bool ControlServer::Answer(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // A peer of another user, or one whose credentials cannot be read, is closed without an
    // answer.
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid())
        return true;
    const long long deadline = NowMs() + kConnectionDeadlineMs;
    std::string request;
    char buffer[512];
    while (request.size() <= kLongestRequest && request.find('\n') == std::string::npos) {
        const Wait wait = WaitFor(connection, POLLIN, deadline);
        if (wait == Wait::Stopping) return false;
        if (wait == Wait::TimedOut) {
            // An unfinished request is not carried out; the client hears why if it listens now.
            const char* late = "ERR request not complete within the deadline\n";
            [[maybe_unused]] const ssize_t sent =
                send(connection, late, std::strlen(late), MSG_NOSIGNAL | MSG_DONTWAIT);
            return true;
        }
        if (wait == Wait::Failed) return true;
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n > 0) {
            request.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;  // the client has said all: a request without its line end counts as it stands
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return true;
        }
    }
    std::string answer;
    if (request.size() > kLongestRequest) {
        answer = "ERR request too long\n";
    } else {
        // Only the first line is run; bytes received after its newline are discarded.
        const std::size_t end = request.find('\n');
        if (end != std::string::npos) request.resize(end);
        answer = ExecuteControlRequest(request);
    }
    std::size_t done = 0;
    while (done < answer.size()) {
        // Sending shares the deadline used for reading; a partial send resumes at done, and EAGAIN
        // waits for room.
        const ssize_t n = send(connection, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return true;
        const Wait wait = WaitFor(connection, POLLOUT, deadline);
        if (wait == Wait::Stopping) return false;
        if (wait != Wait::Ready) return true;  // a client that does not read its answer is dropped
    }
    return true;
}

}  // namespace sim
