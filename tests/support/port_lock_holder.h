#pragma once
// Another program that holds a serial port's lock, as a second opener of the tracker's port does: a child
// process opens the node and takes its flock until the holder is released or destroyed.

#include <sys/types.h>

#include <string>

class PortLockHolder {
  public:
    explicit PortLockHolder(const std::string& node);
    ~PortLockHolder() { Release(); }
    PortLockHolder(const PortLockHolder&) = delete;
    PortLockHolder& operator=(const PortLockHolder&) = delete;

    // True when the child has the lock.
    bool Holds() const { return holds_; }
    // The child lets go and ends.
    void Release();

  private:
    pid_t child_ = -1;
    int done_ = -1;  // the pipe end that tells the child to end
    bool holds_ = false;
};
