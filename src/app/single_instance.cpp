#include "app/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
    problem_.clear();
    if (path_.isEmpty()) {
        problem_ = QStringLiteral("no runtime or cache folder for it");
        return false;
    }
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) {
            problem_ = folder + QStringLiteral(": cannot be created");
            return false;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (lock_->tryLock(timeoutMs)) return true;
    // Held by another instance is the one failure that says something: anything else, a file that cannot
    // be written, tells nothing about other instances.
    if (lock_->error() != QLockFile::LockFailedError)
        problem_ = path_ + QStringLiteral(": cannot be written");
    return false;
}

QString SingleInstanceLock::StatusText() const {
    return QStringLiteral(
               "Не удалось создать файл блокировки (%1): запуск второй копии программы не будет замечен")
        .arg(problem_);
}

void SingleInstanceLock::Release() {
    if (lock_ && lock_->isLocked()) lock_->unlock();
}

QString SingleInstanceLock::LockPathIn(const QString& runtimeDir, const QString& cacheDir) {
    const QString name = QStringLiteral("orvantrix-control.lock");
    if (!runtimeDir.isEmpty()) return QDir(runtimeDir).filePath(name);
    if (!cacheDir.isEmpty()) return QDir(cacheDir).filePath(QStringLiteral("orvantrix-control/") + name);
    return QString();
}

QString SingleInstanceLock::DefaultLockPath() {
    // The runtime directory as the toolkit finds it: the user's own and closed to others, or none. The
    // temporary directory would be shared between users.
    return LockPathIn(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}
