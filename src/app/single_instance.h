#pragma once
// One running instance per user: a lock file in the user's runtime directory, tried for a bounded time.
// A lock left behind by a crashed instance (its process is gone) is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstanceLock {
  public:
    // path: the lock file; empty chooses DefaultLockPath().
    explicit SingleInstanceLock(const QString& path = {});
    ~SingleInstanceLock();

    // Waits up to timeoutMs for the lock; true when this process now holds it.
    bool TryAcquire(int timeoutMs);
    void Release();
    QString path() const { return path_; }

    // The per-user runtime directory (the temporary directory when there is none) and a per-user name.
    static QString DefaultLockPath();

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
