#include "support/port_lock_holder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

PortLockHolder::PortLockHolder(const std::string& node) {
    int ready[2], done[2];
    // Close-on-exec, so that no program started meanwhile keeps the child waiting.
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    if (pipe2(done, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    const char* path = node.c_str();
    child_ = fork();
    if (child_ == 0) {
        // Only async-signal-safe calls here: the parent may have other threads.
        close(ready[0]);
        close(done[1]);
        const int fd = open(path, O_RDWR | O_NOCTTY);
        const char verdict = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        if (write(ready[1], &verdict, 1) != 1) _exit(1);
        char byte;
        while (read(done[0], &byte, 1) < 0) {
        }
        _exit(0);  // the lock goes with the process
    }
    close(ready[1]);
    close(done[0]);
    done_ = done[1];
    char verdict = 'n';
    if (child_ > 0 && read(ready[0], &verdict, 1) == 1) holds_ = verdict == 'y';
    close(ready[0]);
}

void PortLockHolder::Release() {
    if (done_ >= 0) {
        close(done_);  // the child's read ends
        done_ = -1;
    }
    if (child_ > 0) {
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = -1;
    }
    holds_ = false;
}
