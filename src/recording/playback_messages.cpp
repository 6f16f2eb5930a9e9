/*
 * Turns the fault texts met while reading a recording into the window's messages. ScanProblemText
 * splits off a leading "line N: " and passes the rest to Reworded, which swaps a listed English
 * fault for its marked phrase and a format-version fault for a phrase carrying the version. Any
 * other text stays as given. PlaybackFileMessage puts a problem after the file's path, shown with
 * the platform's separators.
 */
#include "recording/playback_messages.h"

#include <QDir>
#include <QRegularExpression>

#include "base/phrase.h"

namespace {

// Pairs a fault exactly as the reading spells it with its marked phrase; QT_TRANSLATE_NOOP only
// marks the text for translation and leaves it as written.
struct Wording {
    const char* english;
    const char* russian;
};

// What the reading says, in the window's words; a fault not listed keeps its own.
constexpr Wording kWordings[] = {
    {"not an exchange",
     QT_TRANSLATE_NOOP("recording", "не обмен с трекером (файл повреждён или это не запись)")},
    {"longer than 1 MiB", QT_TRANSLATE_NOOP("recording", "строка длиннее 1 МБ (это не запись)")},
    {"not a recording header", QT_TRANSLATE_NOOP("recording", "заголовок записи не читается")},
    {"the header names no tracker", QT_TRANSLATE_NOOP("recording", "в заголовке нет номера трекера")},
    {"the start time is no time", QT_TRANSLATE_NOOP("recording", "время начала записи не читается")},
    {"not an event", QT_TRANSLATE_NOOP("recording", "запись о событии не читается")},
    {"no exchange with a tracker", QT_TRANSLATE_NOOP("recording", "в файле нет ни одного обмена с трекером")},
    {"a header value longer than 256 characters",
     QT_TRANSLATE_NOOP("recording", "значение в заголовке длиннее 256 знаков")},
};

// Only a whole, exact match counts, so a fault with extra words falls through to the version
// pattern and then unchanged.
QString Reworded(const QString& what) {
    for (const Wording& wording : kWordings) {
        if (what == QLatin1String(wording.english)) return Phrase("recording", wording.russian);
    }
    // Static, so the pattern is built once. It is anchored at both ends, so "recording format 7 is
    // not known" yields the phrase with 7.
    static const QRegularExpression version(QStringLiteral("^recording format (\\d+) is not known$"));
    if (const auto match = version.match(what); match.hasMatch())
        return Phrase("recording", "неизвестная версия формата записи (%1)").arg(match.captured(1));
    return what;
}

}  // namespace

QString PlaybackFileMessage(const QString& path, const QString& problem) {
    return Phrase("recording", "Запись «%1» не открыта: %2").arg(QDir::toNativeSeparators(path), problem);
}

QString ScanProblemText(const std::string& error) {
    const QString text = QString::fromStdString(error);
    static const QRegularExpression line(QStringLiteral("^line (\\d+): (.*)$"));
    if (const auto match = line.match(text); match.hasMatch())
        return Phrase("recording", "строка %1: %2").arg(match.captured(1), Reworded(match.captured(2)));
    return Reworded(text);
}
