// The simulator's control server with clients that do not play along: one that trickles its request, one that
// never reads a long answer, and a process out of descriptors. None of them holds the server, and a stop
// (the drop-in library's unloading) never waits for a client.
#include "core/control_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "sim_test_client.h"

namespace {

int Connect(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// The whole answer to request, or nothing when none came within waitS seconds.
std::optional<std::string> Ask(const std::string& path, const std::string& request, int waitS) {
    const int fd = Connect(path);
    if (fd < 0) return std::nullopt;
    timeval timeout{waitS, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    std::string answer;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    if (n < 0) return std::nullopt;
    return answer;
}

class ControlServerClients : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_EQ(chmod(qPrintable(runtime.path()), 0700), 0);
        previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        sim::ResetBus();
        sim::AddTracker();
        other = sim::AddDevice("FT232R USB UART", "A50285BI");
    }
    void TearDown() override {
        server.Stop();
        sim::ResetBus();
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
    }

    // The unrelated device's command log made long: its answer fills any socket's buffers many times.
    void MakeLongLog() {
        d2xx::Handle handle = nullptr;
        ASSERT_EQ(simtest::Api().FT_Open(1, &handle), d2xx::kOk);
        const std::string bytes(64 * 1024, '\x01');  // each byte four characters in the log's text
        for (int i = 0; i < 8; ++i) simtest::Send(handle, bytes);
        simtest::Api().FT_Close(handle);
    }
    std::string LogRequest() const { return "device " + std::to_string(other) + " log\n"; }

    QTemporaryDir runtime;
    QByteArray previousRuntime;
    sim::DeviceId other = 0;
    sim::ControlServer server;
};

// A client that keeps the server busy: it trickles a request a byte at a time, never ending it, until the
// server drops it (what the server said then goes to heard) or it is told to stop.
void Trickle(const std::string& path, const std::atomic<bool>& stop, std::atomic<bool>& started,
             std::atomic<bool>& dropped, std::string& heard) {
    const int fd = Connect(path);
    if (fd < 0) return;
    const std::string request = "list";
    for (std::size_t i = 0; !stop; ++i) {
        pollfd said{fd, POLLIN, 0};
        if (poll(&said, 1, 0) > 0) {
            char buffer[256];
            const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) heard.assign(buffer, static_cast<std::size_t>(n));
            dropped = true;
            break;
        }
        const char byte = request[i % request.size()];
        if (send(fd, &byte, 1, MSG_NOSIGNAL) != 1) {
            dropped = true;
            break;
        }
        started = true;
        QThread::msleep(300);
    }
    close(fd);
}

TEST_F(ControlServerClients, AClientThatTricklesItsRequestIsDroppedAndTheNextOneServed) {
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    std::atomic<bool> stop{false}, started{false}, dropped{false};
    std::string heard;
    std::thread trickler(Trickle, server.Path(), std::cref(stop), std::ref(started), std::ref(dropped),
                         std::ref(heard));
    QElapsedTimer waited;
    waited.start();
    while (!started && waited.elapsed() < 10000) QThread::msleep(10);
    // Served after the trickler, whose request never ends: only its deadline lets this one in.
    const std::optional<std::string> answer = Ask(server.Path(), "list\n", 30);
    waited.restart();
    while (!dropped && waited.elapsed() < 10000) QThread::msleep(10);
    stop = true;
    trickler.join();
    ASSERT_TRUE(answer.has_value()) << "the second client was never answered";
    EXPECT_EQ(answer->rfind("OK\n", 0), 0u) << *answer;
    EXPECT_TRUE(dropped);
    EXPECT_EQ(heard.rfind("ERR ", 0), 0u) << heard << ": an unfinished request is not carried out";
}

TEST_F(ControlServerClients, AClientThatNeverReadsItsLongAnswerIsDroppedAndTheNextOneServed) {
    MakeLongLog();
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const int reader = Connect(server.Path());  // asks, then reads nothing
    ASSERT_GE(reader, 0);
    const std::string request = LogRequest();
    ASSERT_EQ(send(reader, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    const std::optional<std::string> answer = Ask(server.Path(), "list\n", 30);
    close(reader);
    ASSERT_TRUE(answer.has_value()) << "the second client was never answered";
    EXPECT_EQ(answer->rfind("OK\n", 0), 0u) << *answer;
}

// Stop runs when the drop-in library is unloaded, in the demo when the program ends: a client that holds
// the server must not hold the program.
TEST_F(ControlServerClients, AStopDoesNotWaitForAClientThatNeverReads) {
    MakeLongLog();
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const int reader = Connect(server.Path());
    ASSERT_GE(reader, 0);
    const std::string request = LogRequest();
    ASSERT_EQ(send(reader, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    int waiting = 0;  // the answer has begun to arrive: the server is sending it
    QElapsedTimer waited;
    waited.start();
    while (waiting == 0 && waited.elapsed() < 10000) {
        ioctl(reader, FIONREAD, &waiting);
        QThread::msleep(5);
    }
    ASSERT_GT(waiting, 0);
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        server.Stop();
        stopped = true;
    });
    waited.restart();
    while (!stopped && waited.elapsed() < 10000) QThread::msleep(10);
    const bool stoppedWhileTheClientHeldOn = stopped;
    close(reader);  // lets a server stuck in its send go
    stopper.join();
    EXPECT_TRUE(stoppedWhileTheClientHeldOn);
}

std::atomic<int> g_accepts{0};

int AcceptWithoutDescriptors(int) {
    ++g_accepts;
    errno = EMFILE;
    return -1;
}

// Out of descriptors, the waiting connection cannot be taken and the listener stays readable: the server
// tries again now and then, not in a busy loop, and still stops at once.
TEST_F(ControlServerClients, OutOfDescriptorsTheServerWaitsInsteadOfSpinning) {
    g_accepts = 0;
    server.SetAcceptForTest(&AcceptWithoutDescriptors);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const int client = Connect(server.Path());
    ASSERT_GE(client, 0);
    QElapsedTimer waited;
    waited.start();
    while (g_accepts == 0 && waited.elapsed() < 10000) QThread::msleep(5);
    ASSERT_GT(g_accepts.load(), 0);
    QThread::msleep(1000);
    const int tries = g_accepts;
    // At one try per retry interval a second allows about ten; a busy loop makes tens of thousands.
    EXPECT_LT(tries, 1000 / sim::ControlServer::kAcceptRetryMs * 5) << tries;
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        server.Stop();
        stopped = true;
    });
    waited.restart();
    while (!stopped && waited.elapsed() < 10000) QThread::msleep(10);
    EXPECT_TRUE(stopped);
    stopper.join();
    close(client);
}

}  // namespace
