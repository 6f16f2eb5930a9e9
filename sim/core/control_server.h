#pragma once
// The control server of a simulator process: a Unix-domain socket in the user's control directory,
// served by one thread, one request per connection. Connections from other users are refused.

#include <atomic>
#include <string>
#include <thread>

namespace sim {

class ControlServer {
  public:
    ControlServer() = default;
    ~ControlServer() { Stop(); }
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // Binds the socket of this process and starts serving; false (with a reason) when it cannot.
    bool Start(std::string* error);
    void Stop();
    const std::string& Path() const { return path_; }

  private:
    void Serve();
    void Answer(int connection);

    std::thread thread_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::string path_;
};

}  // namespace sim
