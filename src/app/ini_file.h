#pragma once
// A small INI file module. Files are handled as bytes, so texts in any 8-bit code page pass through
// untouched; a write changes one key and keeps every other section, key, comment and their order.
// Names of sections and keys compare without regard to ASCII letter case; a value in matching double
// or single quotes is read without them.

#include <QByteArray>
#include <QString>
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
    struct Found {
        int sectionLine = -1;  // the section's header line
        int lastLine = -1;     // the last non-blank line of the section
        int keyLine = -1;
    };
    Found Find(const QByteArray& section, const QByteArray& key) const;

    std::vector<QByteArray> lines_;  // without line ends
    QByteArray eol_ = "\n";
    bool finalEol_ = true;
};

// The value of section/key of the file at path, or fallback when the file or the key is missing.
QString ReadIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                     const QString& fallback = {});

// Writes section/key of the file at path (created if missing) in one piece; false when it cannot be written.
bool WriteIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                   const QString& value);
