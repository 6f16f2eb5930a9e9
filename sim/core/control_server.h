#pragma once
// The control server of a simulator process: a Unix-domain socket in the user's control directory,
// served by one thread, one request per connection. Connections from other users are refused. A connection
// has kConnectionDeadlineMs for its request and its answer together; a client that trickles its request
// or does not read its answer is dropped then, and a stop never waits for a client.

#include <string>
#include <thread>

namespace sim {

class ControlServer {
  public:
    // How the server takes a waiting connection from its listening socket: accept4's result and errno.
    using AcceptFunction = int (*)(int listener);

    static constexpr int kConnectionDeadlineMs = 2000;
    // How long the server waits before it tries again to take a connection it had no descriptor for.
    static constexpr int kAcceptRetryMs = 100;

    ControlServer() = default;
    ~ControlServer() { Stop(); }
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // Binds the socket of this process and starts serving; false (with a reason) when it cannot.
    bool Start(std::string* error);
    void Stop();
    const std::string& Path() const { return path_; }

    // Tests: another way to take connections (one that fails as a process out of descriptors does); before
    // Start.
    void SetAcceptForTest(AcceptFunction accept) { accept_ = accept; }

  private:
    enum class Wait { Ready, TimedOut, Stopping, Failed };
    void Serve();
    // False when the server is stopping.
    bool Answer(int connection);
    // Waits until fd has events, the deadline (a steady-clock millisecond count) passes, or Stop is called.
    Wait WaitFor(int fd, short events, long long deadlineMs) const;
    // True when Stop was called within ms.
    bool Stopping(int ms) const;

    std::thread thread_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::string path_;
    AcceptFunction accept_ = nullptr;
};

}  // namespace sim
