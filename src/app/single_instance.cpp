#include "app/single_instance.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

SingleInstanceLock::SingleInstanceLock(const QString& path)
    : path_(path.isEmpty() ? DefaultLockPath() : path) {
    lock_ = std::make_unique<QLockFile>(path_);
    // A running instance holds the lock for as long as it runs, however long: only a lock whose owning
    // process is gone counts as stale.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() {
    Release();
}

// The lock file records its owner's process; tryLock removes it by itself once that process is gone.
bool SingleInstanceLock::TryAcquire(int timeoutMs) {
    return lock_->tryLock(timeoutMs);
}

void SingleInstanceLock::Release() {
    if (lock_ && lock_->isLocked()) lock_->unlock();
}

QString SingleInstanceLock::DefaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString name = QStringLiteral("orvantrix-control.lock");
    if (dir.isEmpty()) {
        // The temporary directory is shared between users: the name carries the user.
        dir = QDir::tempPath();
#ifdef Q_OS_UNIX
        name = QStringLiteral("orvantrix-control-%1.lock").arg(getuid());
#endif
    }
    return QDir(dir).filePath(name);
}
