#pragma once
// A pseudo-terminal for a test: the test holds the far side (the master), the port's side appears as a
// node that the code under test opens. Closing the master hangs the port up, as pulling a USB serial
// adapter out does.

#include <chrono>
#include <string>

class TestPty {
  public:
    TestPty();
    ~TestPty();
    TestPty(const TestPty&) = delete;
    TestPty& operator=(const TestPty&) = delete;

    bool Ok() const { return master_ >= 0; }
    int Master() const { return master_; }
    const std::string& PortPath() const { return portPath_; }

    void Send(const std::string& bytes);
    // What arrives on the far side within the time (all of it once something came and the line went
    // quiet for 50 ms).
    std::string Receive(std::chrono::milliseconds within);
    void CloseMaster();

  private:
    int master_ = -1;
    std::string portPath_;
};
