/*
 * Opens a pseudo-terminal master and sets it raw. On any failure the constructor leaves master_ at
 * -1 and PortPath empty, and Send and Receive then do nothing.
 */
#include "support/test_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

TestPty::TestPty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name, sizeof name) != 0) {
        CloseMaster();
        return;
    }
    portPath_ = name;
    // No echo and no line editing before the code under test opens the port.
    termios t{};
    if (tcgetattr(master_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(master_, TCSANOW, &t);
    }
}

TestPty::~TestPty() {
    CloseMaster();
}

void TestPty::Send(const std::string& bytes) {
    std::size_t done = 0;
    // write may take only part of the bytes, so it loops; an error stops the send without notice.
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string TestPty::Receive(std::chrono::milliseconds within) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + within;
    while (master_ >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{master_, POLLIN, 0};
        // The first byte is awaited for all the time left, later ones for only 50 ms. With 1000 ms
        // given and a reply at 300 ms, Receive returns about 50 ms after its last byte.
        const int wait = got.empty() ? static_cast<int>(left.count()) : 50;
        const int ready = poll(&p, 1, wait);
        if (ready <= 0 || !(p.revents & POLLIN)) {
            if (!got.empty()) break;
            // A short sleep keeps the loop from spinning while poll returns at once with no data.
            if (ready > 0) usleep(2000);  // hung up while the port is closed: wait for it to open
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

void TestPty::CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
}
