#pragma once
// The demo's simulator library, opened once and checked on what was opened: the file's owner and mode, and
// those of every folder on the way to it from the root. It is loaded through that descriptor
// (/proc/self/fd/N), so the file loaded is the file checked, whatever happens to its path meanwhile.

#include <sys/stat.h>

#include <QString>
#include <functional>

// How the check reads an owner and a mode: fstatat's arguments and result. Tests report other owners and
// modes through it (they run as root, where a file of another user would pass unnoticed).
using FileStatFunction = std::function<int(int dirFd, const char* name, struct stat* result, int flags)>;

class DemoLibraryFile {
  public:
    DemoLibraryFile() = default;
    DemoLibraryFile(DemoLibraryFile&& other) noexcept;
    DemoLibraryFile& operator=(DemoLibraryFile&& other) noexcept;
    DemoLibraryFile(const DemoLibraryFile&) = delete;
    DemoLibraryFile& operator=(const DemoLibraryFile&) = delete;
    ~DemoLibraryFile();

    // Opens path for a program of userId. Refused (with the reason in Problem()) unless it is an absolute
    // path to a regular file, the last name not a symbolic link, owned by root or by the user and writable
    // by nobody else, and every folder on the way owned by root or by the user and writable by nobody else
    // unless sticky. Symbolic links on the way are followed where a folder so checked holds them and they
    // belong to root or the user.
    static DemoLibraryFile Open(const QString& path, unsigned userId, const FileStatFunction& stat = {});

    // Why the library must not be loaded; empty when it may.
    const QString& Problem() const { return problem_; }
    // The name that loads the checked file; empty when refused. It names that file only while this object
    // lives: keep it for as long as the library is loaded.
    QString LoadPath() const;

  private:
    int fd_ = -1;
    QString problem_;
};
