#include "app/ini_file.h"

#include <QFile>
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
    if (bytes.isEmpty()) return doc;
    doc.eol_ = bytes.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    doc.finalEol_ = bytes.endsWith('\n');
    const QList<QByteArray> parts = bytes.split('\n');
    const qsizetype count = doc.finalEol_ ? parts.size() - 1 : parts.size();
    for (qsizetype i = 0; i < count; ++i) {
        QByteArray line = parts[i];
        if (line.endsWith('\r')) line.chop(1);
        doc.lines_.push_back(line);
    }
    return doc;
}

QByteArray IniDocument::ToBytes() const {
    QByteArray out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        if (i + 1 < lines_.size() || finalEol_) out += eol_;
    }
    return out;
}

IniDocument::Found IniDocument::Find(const QByteArray& section, const QByteArray& key) const {
    Found found;
    bool inside = false;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        if (const auto name = SectionOf(lines_[i])) {
            if (inside) break;  // only the first occurrence of the section counts
            inside = SameName(*name, section);
            if (inside) found.sectionLine = found.lastLine = i;
            continue;
        }
        if (!inside) continue;
        if (!lines_[i].trimmed().isEmpty()) found.lastLine = i;
        if (found.keyLine < 0) {
            const auto name = KeyOf(lines_[i]);
            if (name && SameName(*name, key)) found.keyLine = i;
        }
    }
    return found;
}

std::optional<QByteArray> IniDocument::Value(const QByteArray& section, const QByteArray& key) const {
    const Found found = Find(section, key);
    if (found.keyLine < 0) return std::nullopt;
    return ValueOf(lines_[found.keyLine]);
}

void IniDocument::SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    const QByteArray line = key + '=' + value;
    const Found found = Find(section, key);
    if (found.keyLine >= 0) {
        lines_[found.keyLine] = line;
    } else if (found.sectionLine >= 0) {
        lines_.insert(lines_.begin() + found.lastLine + 1, line);
    } else {
        lines_.push_back('[' + section + ']');
        lines_.push_back(line);
    }
    if (!finalEol_ && lines_.size() >= 1) finalEol_ = true;
}

QString ReadIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                     const QString& fallback) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fallback;
    const auto value = IniDocument::FromBytes(file.readAll()).Value(section, key);
    return value ? QString::fromLocal8Bit(*value) : fallback;
}

bool WriteIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                   const QString& value) {
    QByteArray existing;
    {
        QFile file(path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly)) return false;  // never replace a file we could not read
            existing = file.readAll();
        }
    }
    IniDocument doc = IniDocument::FromBytes(existing);
    doc.SetValue(section, key, value.toLocal8Bit());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(doc.ToBytes());
    return out.commit();
}
