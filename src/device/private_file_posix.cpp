// POSIX: one open that follows no link and waits on no FIFO; the checks are made on what was opened.
#include <QtGlobal>

#ifndef Q_OS_WIN

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "device/private_file.h"

namespace {

int Refuse(int fd, QString* why, const QString& reason) {
    if (fd >= 0) ::close(fd);
    if (why) *why = reason;
    return -1;
}

// The descriptor of the opened file, or -1.
int OpenDescriptor(const QString& path, QString* why) {
    const QByteArray local = QFile::encodeName(path);
    // No O_TRUNC: a file that is not ours must be refused before it loses anything.
    const int fd =
        ::open(local.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == ELOOP) return Refuse(-1, why, QStringLiteral("a symbolic link"));
        if (errno == ENXIO) return Refuse(-1, why, QStringLiteral("not a regular file"));  // a FIFO
        return Refuse(-1, why, QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Refuse(fd, why, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode)) return Refuse(fd, why, QStringLiteral("not a regular file"));
    if (st.st_uid != ::geteuid()) return Refuse(fd, why, QStringLiteral("a file of another user"));
    if (st.st_nlink > 1) return Refuse(fd, why, QStringLiteral("a file with other names (hard links)"));
    if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0 ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        return Refuse(fd, why, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return fd;
}

}  // namespace

bool OpenPrivateFileForWriting(QFile& file, const QString& path, QString* why) {
    const int fd = OpenDescriptor(path, why);
    if (fd < 0) return false;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (why) *why = file.errorString();
        return false;
    }
    return true;
}

#endif
