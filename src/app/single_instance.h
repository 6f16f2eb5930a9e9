#pragma once
// One running instance per user: a lock file in the user's runtime directory, else in the user's own cache
// folder (never in a folder another user can write to, where a file of theirs could stop the program from
// starting), tried for a bounded time. A lock left behind by a crashed instance (its process is gone) is
// taken over.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstanceLock {
  public:
    // path: the lock file; empty chooses DefaultLockPath().
    explicit SingleInstanceLock(const QString& path = {});
    ~SingleInstanceLock();

    // Waits up to timeoutMs for the lock; true when this process now holds it. False also when the lock
    // cannot be made at all: then CannotBeMade() tells, and nothing says whether another instance runs.
    bool TryAcquire(int timeoutMs);
    bool CannotBeMade() const { return !problem_.isEmpty(); }
    // Why the lock cannot be made, and the status line's sentence for it.
    const QString& Problem() const { return problem_; }
    QString StatusText() const;
    void Release();
    QString path() const { return path_; }

    // The lock file in the per-user runtime directory, else in the user's cache folder; empty without both.
    static QString DefaultLockPath();
    // The same, given the two folders (empty where there is none).
    static QString LockPathIn(const QString& runtimeDir, const QString& cacheDir);

  private:
    QString path_;
    QString problem_;
    std::unique_ptr<QLockFile> lock_;
};
