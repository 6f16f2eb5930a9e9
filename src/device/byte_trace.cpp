#include "device/byte_trace.h"

#include "device/private_file.h"

namespace {

bool Printable(unsigned char c) {
    return c >= 0x20 && c < 0x7F && c != '\\';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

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
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            const int high = HexValue(text[i + 2]);
            const int low = HexValue(text[i + 3]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

ByteTrace::~ByteTrace() {
    Close();
}

bool ByteTrace::Open(const QString& path, std::uint32_t now, QString* why) {
    std::lock_guard lock(mutex_);
    if (file_.isOpen()) file_.close();
    if (!OpenPrivateFileForWriting(file_, path, why)) return false;
    origin_ = now;
    pending_ = false;
    return true;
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

void ByteTrace::Stale(std::uint32_t now, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    if (!file_.isOpen() || bytes.empty()) return;
    FlushLocked();
    const std::string line =
        std::to_string(now - origin_) + ' ' + std::string(kStaleCommand) + " -> " + EscapeBytes(bytes) + '\n';
    file_.write(line.data(), static_cast<qint64>(line.size()));
    file_.flush();
}

void ByteTrace::Note(const std::string& text) {
    std::lock_guard lock(mutex_);
    if (!file_.isOpen()) return;
    FlushLocked();
    const std::string line = "# " + text + '\n';
    file_.write(line.data(), static_cast<qint64>(line.size()));
    file_.flush();
}

void ByteTrace::FlushLocked() {
    if (!pending_ || !file_.isOpen()) return;
    std::string line = std::to_string(stamp_) + ' ' + EscapeBytes(command_) + " -> " +
                       (reply_.empty() ? std::string("(none)") : EscapeBytes(reply_)) + '\n';
    file_.write(line.data(), static_cast<qint64>(line.size()));
    file_.flush();  // a trace must survive the program ending badly
    pending_ = false;
    reading_ = false;
}
