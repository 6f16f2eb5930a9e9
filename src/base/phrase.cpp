#include "base/phrase.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Pattern {
    QString source;
    QByteArray context;
    QRegularExpression match;
    std::array<int, 10> group{};  // capture group of each placeholder number, 0 where it does not occur
    qsizetype literal = 0;        // characters outside the placeholders: the more, the sooner it is tried
};

struct Registry {
    QMutex mutex;
    QHash<const char*, QString> seen;  // texts already remembered by address: the usual call is one look-up
    QHash<QString, QByteArray> exact;
    // Tried in order, most fixed text first. Replaced whole when a pattern comes (rare after start), so a
    // look-up takes the list without copying it and matches outside the lock.
    std::shared_ptr<const std::vector<Pattern>> patterns = std::make_shared<std::vector<Pattern>>();
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::atomic<bool> translating{false};

bool IsPlaceholder(const QString& text, qsizetype at) {
    return text[at] == u'%' && at + 1 < text.size() && text[at + 1] >= u'1' && text[at + 1] <= u'9';
}

std::optional<Pattern> PatternOf(const QString& source, const QByteArray& context) {
    Pattern pattern{source, context, {}, {}, 0};
    QString expression = QStringLiteral("^");
    QString literal;
    int groups = 0;
    bool any = false;
    auto flush = [&] {
        expression += QRegularExpression::escape(literal);
        pattern.literal += literal.size();
        literal.clear();
    };
    for (qsizetype at = 0; at < source.size(); ++at) {
        if (!IsPlaceholder(source, at)) {
            literal += source[at];
            continue;
        }
        flush();
        const int number = source[at + 1].unicode() - u'0';
        if (pattern.group[number] == 0) {
            pattern.group[number] = ++groups;
            expression += QStringLiteral("(.*?)");
        } else {
            expression += QStringLiteral("\\%1").arg(pattern.group[number]);
        }
        any = true;
        ++at;
    }
    flush();
    // A pattern of placeholders and blanks alone would claim every text, or take a sentence apart.
    QString rest = source;
    rest.remove(QRegularExpression(QStringLiteral("%[1-9]|\\s")));
    if (!any || rest.isEmpty()) return std::nullopt;
    pattern.match.setPattern(expression + QStringLiteral("$"));
    pattern.match.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

QString Translate(const QByteArray& context, const QString& source) {
    return QCoreApplication::translate(context.constData(), source.toUtf8().constData());
}

// translation with each %n replaced by fillings[n] in one pass, so a filling's own "%2" stays as it is.
QString Fill(const QString& translation, const std::array<QString, 10>& fillings) {
    QString out;
    out.reserve(translation.size() + 16);
    for (qsizetype at = 0; at < translation.size(); ++at) {
        if (IsPlaceholder(translation, at)) {
            out += fillings[translation[at + 1].unicode() - u'0'];
            ++at;
        } else {
            out += translation[at];
        }
    }
    return out;
}

QString TranslatedAt(const QString& text, int depth) {
    if (text.isEmpty()) return text;
    Registry& registry = TheRegistry();
    QByteArray context;
    std::shared_ptr<const std::vector<Pattern>> patterns;
    {
        QMutexLocker lock(&registry.mutex);
        if (auto it = registry.exact.constFind(text); it != registry.exact.cend()) {
            context = it.value();
        } else {
            patterns = registry.patterns;  // a filling is translated in turn, under the lock again
        }
    }
    if (!context.isEmpty()) return Translate(context, text);
    for (const Pattern& pattern : *patterns) {
        const QRegularExpressionMatch match = pattern.match.match(text);
        if (!match.hasMatch()) continue;
        std::array<QString, 10> fillings;
        for (int number = 1; number <= 9; ++number) {
            if (pattern.group[number] == 0) continue;
            const QString filling = match.captured(pattern.group[number]);
            fillings[number] = depth < 3 ? TranslatedAt(filling, depth + 1) : filling;
        }
        return Fill(Translate(pattern.context, pattern.source), fillings);
    }
    // Lines put together (a tooltip of several notes) are each a text of their own.
    if (text.contains(u'\n')) {
        QStringList lines = text.split(u'\n');
        for (QString& line : lines) line = TranslatedAt(line, depth + 1);
        return lines.join(u'\n');
    }
    return text;
}

}  // namespace

QString Phrase(const char* context, const char* russian) {
    const QString text = QString::fromUtf8(russian);
    Registry& registry = TheRegistry();
    QMutexLocker lock(&registry.mutex);
    if (auto it = registry.seen.constFind(russian); it != registry.seen.cend() && it.value() == text)
        return text;
    registry.seen.insert(russian, text);
    if (registry.exact.contains(text)) return text;
    registry.exact.insert(text, QByteArray(context));
    if (auto pattern = PatternOf(text, QByteArray(context))) {
        auto patterns = std::make_shared<std::vector<Pattern>>(*registry.patterns);
        const auto at =
            std::upper_bound(patterns->begin(), patterns->end(), pattern->literal,
                             [](qsizetype literal, const Pattern& p) { return literal > p.literal; });
        patterns->insert(at, std::move(*pattern));
        registry.patterns = std::move(patterns);
    }
    return text;
}

QString Translated(const QString& text) {
    if (!translating.load(std::memory_order_relaxed)) return text;
    return TranslatedAt(text, 0);
}

void SetTranslating(bool on) {
    translating.store(on, std::memory_order_relaxed);
}

bool Translating() {
    return translating.load(std::memory_order_relaxed);
}
