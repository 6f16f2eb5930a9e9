/*
 * Keeps the language in use in a file-level variable and one English translator made on first use.
 * UseLanguage turns translation on or off and installs or removes that translator.
 */
#include "base/language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstdlib>

#include "base/phrase.h"

namespace {

Language inUse = Language::Russian;

QTranslator& English() {
    static QTranslator translator;
    return translator;
}

bool NamesNoLanguage(const QString& value) {
    // Keeps only the name before any '.' or '@': "en_US.UTF-8@euro" becomes "en_US", and "C.UTF-8"
    // becomes "C".
    const QString name = value.section(u'.', 0, 0).section(u'@', 0, 0);
    return name.isEmpty() || name == u"C" || name == u"POSIX";
}

}  // namespace

std::optional<Language> LanguageNamed(QStringView name) {
    if (name.compare(u"ru", Qt::CaseInsensitive) == 0) return Language::Russian;
    if (name.compare(u"en", Qt::CaseInsensitive) == 0) return Language::English;
    return std::nullopt;
}

QString LanguageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

Language SystemLanguage(const EnvironmentLookup& lookup) {
    // The first variable that is set and non-empty decides; the ones after it are not read.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        if (!value || !*value) continue;
        const QString text = QString::fromLocal8Bit(value);
        // LANG=C.UTF-8 therefore gives Russian, as does ru_RU.UTF-8.
        if (NamesNoLanguage(text) || text.startsWith(u"ru", Qt::CaseInsensitive)) return Language::Russian;
        return Language::English;
    }
    // No variable set at all also gives Russian.
    return Language::Russian;
}

Language SystemLanguage() {
    return SystemLanguage([](const char* name) { return std::getenv(name); });
}

bool UseLanguage(Language language) {
    QTranslator& english = English();
    if (language == Language::Russian) {
        SetTranslating(false);
        QCoreApplication::removeTranslator(&english);
        inUse = Language::Russian;
        return true;
    }
    // The catalogue is loaded only once; later switches reuse the loaded translator.
    if (english.isEmpty() && !english.load(QStringLiteral(":/i18n/orvantrix_en.qm"))) return false;
    // Installing only on a switch from Russian keeps the translator from being installed twice.
    if (inUse != Language::English) QCoreApplication::installTranslator(&english);
    SetTranslating(true);
    inUse = Language::English;
    return true;
}

Language LanguageInUse() {
    return inUse;
}
