#include "app/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool SameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a header line "[name]", or nothing.
std::optional<QByteArray> SectionOf(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    const int close = t.indexOf(']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool IsComment(const QByteArray& trimmed) {
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

std::optional<QByteArray> KeyOf(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || IsComment(t)) return std::nullopt;
    const int eq = t.indexOf('=');
    if (eq <= 0) return std::nullopt;
    return t.left(eq).trimmed();
}

QByteArray ValueOf(const QByteArray& line) {
    QByteArray v = line.mid(line.indexOf('=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

}  // namespace

IniDocument IniDocument::FromBytes(const QByteArray& bytes) {
    IniDocument doc;
    bool eolSeen = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        Line line{bytes.mid(start, end - start), LineEnd::None};
        if (end < bytes.size()) {
            if (bytes[end] == '\n') {
                line.end = LineEnd::Lf;
            } else if (end + 1 < bytes.size() && bytes[end + 1] == '\n') {
                line.end = LineEnd::CrLf;
                ++end;
            } else {
                line.end = LineEnd::Cr;
            }
            ++end;
            if (!eolSeen) doc.eol_ = line.end;
            eolSeen = true;
        }
        doc.lines_.push_back(std::move(line));
        start = end;
    }
    return doc;
}

QByteArray IniDocument::ToBytes() const {
    static const char* const kEnds[] = {"", "\n", "\r", "\r\n"};  // in the order of LineEnd
    QByteArray out;
    for (const Line& line : lines_) out += line.text + kEnds[static_cast<int>(line.end)];
    return out;
}

IniDocument::Found IniDocument::Find(const QByteArray& section, const QByteArray& key) const {
    Found found;
    bool inside = false;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        if (const auto name = SectionOf(lines_[i].text)) {
            if (inside) break;  // only the first occurrence of the section counts
            inside = SameName(*name, section);
            if (inside) found.sectionLine = found.lastLine = i;
            continue;
        }
        if (!inside) continue;
        if (!lines_[i].text.trimmed().isEmpty()) found.lastLine = i;
        if (found.keyLine < 0) {
            const auto name = KeyOf(lines_[i].text);
            if (name && SameName(*name, key)) found.keyLine = i;
        }
    }
    return found;
}

std::optional<QByteArray> IniDocument::Value(const QByteArray& section, const QByteArray& key) const {
    const Found found = Find(section, key);
    if (found.keyLine < 0) return std::nullopt;
    return ValueOf(lines_[found.keyLine].text);
}

void IniDocument::Insert(std::size_t at, const QByteArray& text) {
    // The line before a new one needs an end, even where it was the file's unterminated last line.
    if (at > 0 && lines_[at - 1].end == LineEnd::None) lines_[at - 1].end = eol_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{text, eol_});
}

void IniDocument::SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    const QByteArray line = key + '=' + value;
    const Found found = Find(section, key);
    if (found.keyLine >= 0) {
        lines_[found.keyLine].text = line;
    } else if (found.sectionLine >= 0) {
        Insert(static_cast<std::size_t>(found.lastLine) + 1, line);
    } else {
        Insert(lines_.size(), '[' + section + ']');
        Insert(lines_.size(), line);
    }
    // A file this program has written ends with a line end.
    if (lines_.back().end == LineEnd::None) lines_.back().end = eol_;
}

IniFileBytes LoadIniFile(const QString& path) {
    using Status = IniFileBytes::Status;
    const QFileInfo info(path);
    if (!info.exists()) return {Status::Missing, {}};
    // Only a regular file: opening a FIFO would wait for a writer, and a directory or device is no settings.
    if (!info.isFile() || info.size() > kIniFileSizeLimit) return {Status::Refused, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {Status::Refused, {}};
    // The file may have grown since it was looked at: never read more than the limit.
    QByteArray bytes = file.read(kIniFileSizeLimit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kIniFileSizeLimit || bytes.contains('\0'))
        return {Status::Refused, {}};
    return {Status::Read, std::move(bytes)};
}

QString ReadIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                     const QString& fallback, const IniFileReader& reader) {
    const IniFileBytes file = reader(path);
    if (file.status != IniFileBytes::Status::Read) return fallback;
    const auto value = IniDocument::FromBytes(file.bytes).Value(section, key);
    return value ? QString::fromLocal8Bit(*value) : fallback;
}

bool WriteIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                   const QString& value, const IniFileReader& reader) {
    const IniFileBytes existing = reader(path);
    if (existing.status == IniFileBytes::Status::Refused)
        return false;  // never replace what we could not read
    IniDocument doc = IniDocument::FromBytes(existing.bytes);
    doc.SetValue(section, key, value.toLocal8Bit());
    // QSaveFile writes a temporary file beside the target and renames it over the target on commit, so an
    // interrupted save leaves the old file whole.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(doc.ToBytes());
    return out.commit();
}
