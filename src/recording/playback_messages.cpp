#include "recording/playback_messages.h"

#include <QDir>
#include <QRegularExpression>

namespace {

struct Wording {
    const char* english;
    const char* russian;
};

// What the reading says, in the window's words; a fault not listed keeps its own.
constexpr Wording kWordings[] = {
    {"not an exchange", "не обмен с трекером (файл повреждён или это не запись)"},
    {"longer than 1 MiB", "строка длиннее 1 МБ (это не запись)"},
    {"not a recording header", "заголовок записи не читается"},
    {"the header names no tracker", "в заголовке нет номера трекера"},
    {"the start time is no time", "время начала записи не читается"},
    {"not an event", "запись о событии не читается"},
    {"no exchange with a tracker", "в файле нет ни одного обмена с трекером"},
    {"a header value longer than 256 characters", "значение в заголовке длиннее 256 знаков"},
};

QString Reworded(const QString& what) {
    for (const Wording& wording : kWordings) {
        if (what == QLatin1String(wording.english)) return QString::fromUtf8(wording.russian);
    }
    static const QRegularExpression version(QStringLiteral("^recording format (\\d+) is not known$"));
    if (const auto match = version.match(what); match.hasMatch())
        return QStringLiteral("неизвестная версия формата записи (%1)").arg(match.captured(1));
    return what;
}

}  // namespace

QString PlaybackFileMessage(const QString& path, const QString& problem) {
    return QStringLiteral("Запись «%1» не открыта: %2").arg(QDir::toNativeSeparators(path), problem);
}

QString ScanProblemText(const std::string& error) {
    const QString text = QString::fromStdString(error);
    static const QRegularExpression line(QStringLiteral("^line (\\d+): (.*)$"));
    if (const auto match = line.match(text); match.hasMatch())
        return QStringLiteral("строка %1: %2").arg(match.captured(1), Reworded(match.captured(2)));
    return Reworded(text);
}
