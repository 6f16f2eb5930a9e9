#pragma once
// The language the program shows its texts in (base/phrase.h): Russian, the language they are written in,
// or English from the catalogue built into the program.

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

enum class Language { Russian, English };

// "ru" or "en" (any case), else none.
std::optional<Language> LanguageNamed(QStringView name);
QString LanguageCode(Language language);

// The system's language as the environment asks for it (LC_ALL, else LC_MESSAGES, else LANG): Russian for
// ru*, and where it names none (unset, C, POSIX, C.UTF-8); English for any other.
using EnvironmentLookup = std::function<const char*(const char* name)>;
Language SystemLanguage(const EnvironmentLookup& lookup);
Language SystemLanguage();

// Shows the program's texts in language from now on. False when the catalogue cannot be loaded: the texts
// stay Russian. Thread of the application object.
bool UseLanguage(Language language);
Language LanguageInUse();
