// Linux: the walk from the root goes one name at a time through descriptors (openat), so no folder can be
// swapped between its check and the step into it; the checked file is then loaded by /proc/self/fd/N.
#include <QtGlobal>

#ifdef Q_OS_LINUX

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <utility>

#include "app/demo_library_file.h"

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// Owns one file descriptor and closes it on Reset or destruction; Release hands it on without
// closing. Copying is deleted so no descriptor is closed twice.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Reset(-1); }
    // Closes the held descriptor before taking the new one; Reset(-1) only closes.
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int Release() { return std::exchange(fd_, -1); }
    int get() const { return fd_; }

  private:
    int fd_;
};

bool OwnedByRootOrUser(const struct stat& st, unsigned userId) {
    return st.st_uid == 0 || st.st_uid == userId;
}

// Only the group and other write bits count; the owner's own write bit is allowed.
bool WritableByOthers(const struct stat& st) {
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Splits a path into the names the walk steps through: "/usr//lib/./x.so" gives ["usr", "lib",
// "x.so"]. ".." is kept and resolved by the walk. The leading slash is lost, so absolute and
// relative targets are told apart by the caller.
QStringList Names(const QString& path) {
    QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    names.removeAll(QStringLiteral("."));
    return names;
}

// Avoids a doubled slash at the root: ("/", "usr") gives "/usr", ("/usr", "lib") gives "/usr/lib".
QString Joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// ("/usr/lib") gives "/usr", and both "/usr" and "/" give "/". Only the text for messages uses
// this; the descriptor steps up by opening ".." itself.
QString Parent(const QString& folder) {
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

// Holds the descriptor of the folder reached so far (folder_) and its path as text (walked_). Each
// step opens the next name relative to folder_, checks it, and only then replaces folder_.
class Walk {
  public:
    Walk(unsigned userId, const FileStatFunction& stat) : userId_(userId), stat_(stat) {}

    // The checked descriptor of the file at path, or -1 with the reason in problem.
    int Open(const QString& path, QString& problem) {
        QStringList names = Names(path);
        // A path of slashes and dots alone, such as "/", names no file.
        if (names.isEmpty()) return Refuse(problem, path, "not a regular file");
        if (!EnterRoot(problem)) return -1;
        // Counts symbolic links over the whole walk, whichever folder holds them.
        int links = 0;
        while (!names.isEmpty()) {
            const QString name = names.takeFirst();
            const QByteArray local = QFile::encodeName(name);
            const QString where = name == QStringLiteral("..") ? Parent(walked_) : Joined(walked_, name);
            // The last name is opened as the file. A last ".." is still entered as a folder, and
            // the loop then ends with the refusal after it.
            if (names.isEmpty() && name != QStringLiteral("..")) return OpenFile(local, path, problem);
            Descriptor next(
                ::openat(folder_.get(), local.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            // ELOOP or ENOTDIR may come from a link or from a plain non-folder; the no-follow stat
            // below tells them apart.
            if (next.get() < 0 && (errno == ELOOP || errno == ENOTDIR)) {
                // A symbolic link: the folder holding it was checked, so only its owner can change it.
                struct stat link {};
                if (stat_(folder_.get(), local.constData(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
                    !S_ISLNK(link.st_mode)) {
                    return Refuse(problem, where, "not a folder");
                }
                if (!OwnedByRootOrUser(link, userId_)) {
                    return Refuse(problem, where, "owned or writable by another user");
                }
                char target[PATH_MAX];
                const ssize_t length = ::readlinkat(folder_.get(), local.constData(), target, sizeof target);
                // readlinkat adds no terminating NUL, and a result that fills the buffer may be
                // cut short, so it is refused. links is only counted once the target was read.
                if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target || ++links > kMaxLinks) {
                    return Refuse(problem, where, "a symbolic link that cannot be followed");
                }
                const QString text = QFile::decodeName(QByteArray(target, static_cast<int>(length)));
                // The target's names go before the names still to walk and are resolved from the
                // folder holding the link, since folder_ is unchanged. For example, "lib" ->
                // "../lib64" with ["x.so"] left gives ["..", "lib64", "x.so"].
                names = Names(text) + names;
                // An absolute target starts again from the root, which is checked again.
                if (text.startsWith(QLatin1Char('/')) && !EnterRoot(problem)) return -1;
                // A target such as "/" or "." with nothing after it leaves no file to open.
                if (names.isEmpty()) return Refuse(problem, where, "not a regular file");
                continue;
            }
            if (next.get() < 0) {
                // Not installed is said of the whole path; anything else of the folder where the walk
                // stopped.
                return errno == ENOENT ? Refuse(problem, path, "not installed")
                                       : Refuse(problem, where, "cannot be opened");
            }
            // The folder is checked before it becomes folder_; Reset then closes the folder just
            // left.
            if (!FolderSafe(next.get(), where, problem)) return -1;
            folder_.Reset(next.Release());
            walked_ = where;
        }
        return Refuse(problem, walked_, "not a regular file");  // the path ended in ".."
    }

  private:
    // Always returns -1, so callers can return its result directly.
    static int Refuse(QString& problem, const QString& where, const char* why) {
        problem = QStringLiteral("%1: %2").arg(where, QLatin1String(why));
        return -1;
    }

    // walked_ is "/" even on failure, so the message names the root.
    bool EnterRoot(QString& problem) {
        Descriptor root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        walked_ = QStringLiteral("/");
        if (root.get() < 0) {
            Refuse(problem, walked_, "cannot be opened");
            return false;
        }
        if (!FolderSafe(root.get(), walked_, problem)) return false;
        folder_.Reset(root.Release());
        return true;
    }

    // Reads through the open descriptor (AT_EMPTY_PATH), so the folder checked is the folder
    // entered.
    bool FolderSafe(int fd, const QString& where, QString& problem) {
        struct stat st {};
        if (stat_(fd, "", &st, AT_EMPTY_PATH) != 0 || !S_ISDIR(st.st_mode)) {
            Refuse(problem, where, "not a folder");
            return false;
        }
        // A sticky folder lets nobody but an entry's owner replace it; the entries on the way are checked.
        if (!OwnedByRootOrUser(st, userId_) || (WritableByOthers(st) && !(st.st_mode & S_ISVTX))) {
            Refuse(problem, where, "owned or writable by another user");
            return false;
        }
        return true;
    }

    int OpenFile(const QByteArray& local, const QString& path, QString& problem) {
        // Not following a link in the last name, and not waiting on a FIFO put there.
        Descriptor file(::openat(folder_.get(), local.constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (file.get() < 0) {
            if (errno == ENOENT) return Refuse(problem, path, "not installed");
            return Refuse(problem, path, errno == ELOOP ? "not a regular file" : "cannot be opened");
        }
        struct stat st {};
        if (stat_(file.get(), "", &st, AT_EMPTY_PATH) != 0 || !S_ISREG(st.st_mode)) {
            return Refuse(problem, path, "not a regular file");
        }
        // Unlike folders, the sticky bit does not excuse a file that others can write.
        if (!OwnedByRootOrUser(st, userId_) || WritableByOthers(st)) {
            return Refuse(problem, path, "owned or writable by another user");
        }
        // The caller owns the returned descriptor.
        return file.Release();
    }

    const unsigned userId_;
    const FileStatFunction stat_;
    Descriptor folder_;
    QString walked_;
};

// Whether the descriptor's name in /proc leads to the very file: without /proc mounted it would not.
bool ReachableByDescriptor(int fd) {
    struct stat opened {};
    struct stat named {};
    const QByteArray name = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    // The same device and inode show that the /proc name reaches the opened file.
    return ::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

DemoLibraryFile DemoLibraryFile::Open(const QString& path, unsigned userId, const FileStatFunction& stat) {
    DemoLibraryFile file;
    // A relative path is refused before anything is opened.
    if (!path.startsWith(QLatin1Char('/'))) {
        file.problem_ = QStringLiteral("%1: not an absolute path").arg(path);
        return file;
    }
    const FileStatFunction systemStat = [](int dirFd, const char* name, struct stat* result, int flags) {
        return ::fstatat(dirFd, name, result, flags);
    };
    // With no test function given, owners and modes come from fstatat.
    Walk walk(userId, stat ? stat : systemStat);
    file.fd_ = walk.Open(path, file.problem_);
    // A file that cannot be reached through /proc is closed, so LoadPath() stays empty and only
    // Problem() is set.
    if (file.fd_ >= 0 && !ReachableByDescriptor(file.fd_)) {
        file.problem_ =
            QStringLiteral("%1: cannot be loaded by its descriptor (is /proc mounted?)").arg(path);
        ::close(std::exchange(file.fd_, -1));
    }
    return file;
}

// The source is left holding -1, so its destructor closes nothing.
DemoLibraryFile::DemoLibraryFile(DemoLibraryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), problem_(std::move(other.problem_)) {}

// Self-assignment is skipped; otherwise the descriptor held so far is closed before the other one
// is taken.
DemoLibraryFile& DemoLibraryFile::operator=(DemoLibraryFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

DemoLibraryFile::~DemoLibraryFile() {
    if (fd_ >= 0) ::close(fd_);
}

QString DemoLibraryFile::LoadPath() const {
    // For example, descriptor 7 gives "/proc/self/fd/7".
    return fd_ >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(fd_) : QString();
}

#endif
