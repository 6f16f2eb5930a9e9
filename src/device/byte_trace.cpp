/*
 * Records the bytes exchanged with the device as stamped text lines, one line per exchange. Wrote
 * gathers command bytes and Read gathers reply bytes. The first Wrote after a Read, or a Flush,
 * Stale or Close, writes the pending exchange as one line. Every public method takes mutex_, and
 * the *Locked helpers expect it held. Notes that arrive during an exchange wait in deferred_ and
 * are written after that exchange's line. A short write or failed flush closes the file, and the
 * failure notice then runs once until the next Open.
 */
#include "device/byte_trace.h"

#include "device/private_file.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

// The backslash is excluded so that it is escaped too ('\\' becomes "\x5C"), which keeps every
// literal "\x" in a trace an escape that UnescapeBytes can reverse.
bool Printable(unsigned char c) {
    return c >= 0x20 && c < 0x7F && c != '\\';
}

// Returns -1 for a non-hex character, so the caller copies a malformed escape as it stands.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Each byte outside printable ASCII becomes four characters, high nibble first: 0x0D gives "\x0D".
// The reserve is only a lower bound.
std::string EscapeBytes(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (Printable(c)) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string UnescapeBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound i + 3 < size keeps text[i + 3] in range, so a cut-off "\x4" at the end is
        // copied literally. Lowercase digits are accepted: "\x41" and "\x4a" both decode.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            const int high = HexValue(text[i + 2]);
            const int low = HexValue(text[i + 3]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Together with the loop's ++i, this skips all four characters of the escape.
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Close writes any pending exchange before the file is closed.
ByteTrace::~ByteTrace() {
    Close();
}

// Reopening drops the pending exchange and the deferred notes of the previous file without writing
// them. It also clears failed_, so the failure notice can run again.
bool ByteTrace::Open(const QString& path, std::uint32_t now, QString* why) {
    std::lock_guard lock(mutex_);
    if (file_.isOpen()) file_.close();
    if (!OpenPrivateFileForWriting(file_, path, why)) return false;
    origin_ = now;
    pending_ = false;
    deferred_.clear();
    failed_ = false;
    size_ = 0;
    return true;
}

// The head goes through WriteLocked, which closes the file if the write fails. The final isOpen
// therefore tells whether the head was written. An empty head writes nothing, and the call still
// succeeds.
bool ByteTrace::OpenNew(const QString& path, std::uint32_t now, const std::string& head, QString* error) {
    std::lock_guard lock(mutex_);
    if (file_.isOpen()) file_.close();
#ifdef Q_OS_UNIX
    // O_EXCL refuses a file or a link that is there; O_NOFOLLOW says so once more for the link.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // With AutoCloseHandle, closing file_ later also closes fd. Only when QFile refuses the
    // descriptor does this code close it itself.
    if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error) *error = file_.errorString();
        return false;
    }
#else
    file_.setFileName(path);
    // NewOnly makes the open fail when path already exists.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error) *error = file_.errorString();
        return false;
    }
#endif
    origin_ = now;
    pending_ = false;
    deferred_.clear();
    failed_ = false;
    size_ = 0;
    WriteLocked(head);
    if (!file_.isOpen() && error) *error = QStringLiteral("write failed");
    return file_.isOpen();
}

void ByteTrace::SetFailureNotice(std::function<void()> notice) {
    std::lock_guard lock(mutex_);
    failureNotice_ = std::move(notice);
}

// Unsigned subtraction wraps, so a tick count that rolled over since Open still gives the right
// difference modulo 2^32.
std::uint32_t ByteTrace::Stamp(std::uint32_t now) const {
    std::lock_guard lock(mutex_);
    return now - origin_;
}

void ByteTrace::Note(const std::string& text) {
    std::lock_guard lock(mutex_);
    if (!file_.isOpen()) return;
    // Another thread may be inside an exchange: the note follows it rather than cutting it in two.
    if (pending_) {
        deferred_ += "# " + text + '\n';
        return;
    }
    WriteLocked("# " + text + '\n');
}

// The caller holds mutex_, and so does the failure notice when it runs here. Because std::mutex is
// not recursive, the notice must not call this object's locking methods.
void ByteTrace::WriteLocked(const std::string& line) {
    if (!file_.isOpen() || line.empty()) return;
    const qint64 written = file_.write(line.data(), static_cast<qint64>(line.size()));
    // Flushed at once: a trace must survive the program ending badly.
    if (!failWrites_ && written == static_cast<qint64>(line.size()) && file_.flush()) {
        // Only lines that were fully written and flushed are counted in size_.
        size_ += line.size();
        return;
    }
    file_.close();
    pending_ = false;
    // exchange(true) returns the old value, so only the first failure since Open runs the notice.
    if (!failed_.exchange(true) && failureNotice_) failureNotice_();
}

bool ByteTrace::IsOpen() const {
    std::lock_guard lock(mutex_);
    return file_.isOpen();
}

void ByteTrace::Close() {
    std::lock_guard lock(mutex_);
    FlushLocked();
    if (file_.isOpen()) file_.close();
}

// Example: Wrote "A", Wrote "B", Read "ok", Wrote "C" writes the line "<stamp> AB -> ok" and
// starts a new exchange holding "C". stamp_ is taken at the first write of an exchange.
void ByteTrace::Wrote(std::uint32_t now, const void* bytes, std::size_t length) {
    std::lock_guard lock(mutex_);
    if (!file_.isOpen()) return;
    if (pending_ && reading_) FlushLocked();
    if (!pending_) {
        pending_ = true;
        reading_ = false;
        stamp_ = now - origin_;
        command_.clear();
        reply_.clear();
    }
    command_.append(static_cast<const char*>(bytes), length);
}

// reading_ is set even for a length of 0, so an empty read still ends the exchange at the next
// Wrote.
void ByteTrace::Read(const void* bytes, std::size_t length) {
    std::lock_guard lock(mutex_);
    if (!file_.isOpen()) return;
    if (!pending_) {  // bytes read before anything was written: an exchange without a command
        pending_ = true;
        stamp_ = 0;
        command_.clear();
        reply_.clear();
    }
    reading_ = true;
    if (length > 0) reply_.append(static_cast<const char*>(bytes), length);
}

void ByteTrace::Flush() {
    std::lock_guard lock(mutex_);
    FlushLocked();
}

// The pending exchange is flushed first, so the stale line comes after it in the file.
void ByteTrace::Stale(std::uint32_t now, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    if (!file_.isOpen() || bytes.empty()) return;
    FlushLocked();
    WriteLocked(std::to_string(now - origin_) + ' ' + std::string(kStaleCommand) + " -> " +
                EscapeBytes(bytes) + '\n');
}

// pending_ is cleared before the write, and the deferred notes go in the same write as the
// exchange line. Example: command "V$" with an empty reply gives "120 V$ -> (none)".
void ByteTrace::FlushLocked() {
    if (!pending_ || !file_.isOpen()) return;
    const std::string line = std::to_string(stamp_) + ' ' + EscapeBytes(command_) + " -> " +
                             (reply_.empty() ? std::string("(none)") : EscapeBytes(reply_)) + '\n';
    pending_ = false;
    reading_ = false;
    WriteLocked(line + deferred_);
    deferred_.clear();
}
