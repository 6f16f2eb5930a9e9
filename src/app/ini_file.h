#pragma once
// A small INI file module. Files are handled as bytes, so texts in any 8-bit code page pass through
// untouched; a write changes one key and keeps every other section, key, comment, line end and their order.
// Names of sections and keys compare without regard to ASCII letter case; a value in matching double
// or single quotes is read without them. A line ends at CR LF, LF or a lone CR.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class IniDocument {
  public:
    static IniDocument FromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;

    std::optional<QByteArray> Value(const QByteArray& section, const QByteArray& key) const;
    // Replaces the key's first line in the section's first occurrence, or adds the key (and the section).
    void SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);

  private:
    enum class LineEnd : std::uint8_t { None, Lf, Cr, CrLf };
    struct Line {
        QByteArray text;
        LineEnd end = LineEnd::None;
    };
    struct Found {
        int sectionLine = -1;  // the section's header line
        int lastLine = -1;     // the last non-blank line of the section
        int keyLine = -1;
    };
    Found Find(const QByteArray& section, const QByteArray& key) const;
    void Insert(std::size_t at, const QByteArray& text);

    std::vector<Line> lines_;
    LineEnd eol_ = LineEnd::Lf;  // for added lines: the file's first line end
};

// A settings file is a few hundred bytes. One larger than this is no settings file of ours: it is neither
// parsed (that would take time and memory without bound) nor replaced.
inline constexpr qint64 kIniFileSizeLimit = 1024 * 1024;

struct IniFileBytes {
    enum class Status {
        Missing,  // nothing at the path: a write creates the file
        Read,     // bytes holds the whole file
        Refused,  // something is there that is not read as settings: not a regular file, unreadable, over
                  // the size limit, or holding NUL bytes (a UTF-16 or binary file); a write leaves it alone
    };
    Status status = Status::Missing;
    QByteArray bytes;
};

// How a file's bytes are fetched; tests put in refusals the file system would not give root.
using IniFileReader = std::function<IniFileBytes(const QString& path)>;
IniFileBytes LoadIniFile(const QString& path);

// The value of section/key of the file at path, or fallback when the file or the key is missing or the file
// is refused.
QString ReadIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                     const QString& fallback = {}, const IniFileReader& reader = LoadIniFile);

// Writes section/key of the file at path (created if missing) in one piece: the file on disk is at every
// moment either the old one or the new one. False when it cannot be written or the file there is refused.
bool WriteIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                   const QString& value, const IniFileReader& reader = LoadIniFile);
