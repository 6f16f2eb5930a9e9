// The language at start: the system's as the environment asks for it, the names --lang and the settings take.
#include "base/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// One row holds the gtest name, the variables the fake environment contains and the language
// SystemLanguage must pick.
struct SystemCase {
    const char* name;
    std::map<std::string, std::string> environment;
    Language language;
};

class SystemLanguageTable : public ::testing::TestWithParam<SystemCase> {};

// SystemLanguage takes a lookup function instead of reading the process environment, so each row
// can supply its own map. A variable absent from the map yields nullptr, as getenv does.
TEST_P(SystemLanguageTable, FollowsTheFirstVariableSet) {
    const auto& environment = GetParam().environment;
    const Language language = SystemLanguage([&environment](const char* name) -> const char* {
        auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(language, GetParam().language);
}

using E = std::map<std::string, std::string>;
// LC_ALL and LC_MESSAGES each win over LANG, and an empty value counts as unset. Among named
// locales only ru gives Russian, yet no variable at all, C, C.UTF-8 and POSIX also give Russian,
// not English. The final lambda names each instantiated test after its row.
INSTANTIATE_TEST_SUITE_P(
    Environments, SystemLanguageTable,
    ::testing::Values(
        SystemCase{"Nothing", E{}, Language::Russian},
        SystemCase{"Russian", E{{"LANG", "ru_RU.UTF-8"}}, Language::Russian},
        SystemCase{"Ukrainian", E{{"LANG", "uk_UA.UTF-8"}}, Language::English},
        SystemCase{"American", E{{"LANG", "en_US.UTF-8"}}, Language::English},
        SystemCase{"German", E{{"LANG", "de_DE@euro"}}, Language::English},
        SystemCase{"C", E{{"LANG", "C"}}, Language::Russian},
        SystemCase{"CUtf8", E{{"LANG", "C.UTF-8"}}, Language::Russian},
        SystemCase{"Posix", E{{"LANG", "POSIX"}}, Language::Russian},
        SystemCase{"EmptyIsUnset", E{{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, Language::English},
        SystemCase{"LcAllFirst", E{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Russian},
        SystemCase{"MessagesBeforeLang", E{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
                   Language::English},
        SystemCase{"CAllOverridesLang", E{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, Language::Russian}),
    [](const auto& info) { return std::string(info.param.name); });

// Only "ru" and "en" are accepted, in any letter case, with no trimming and no locale forms. The
// last two lines check that every code LanguageCode produces is taken back by LanguageNamed.
TEST(LanguageNamed, TakesTheTwoCodesInAnyCaseAndNothingElse) {
    EXPECT_EQ(LanguageNamed(u"ru"), Language::Russian);
    EXPECT_EQ(LanguageNamed(u"EN"), Language::English);
    for (const char16_t* other : {u"", u"de", u"english", u"ru_RU", u" en"})
        EXPECT_FALSE(LanguageNamed(other).has_value()) << QString::fromUtf16(other).toStdString();
    EXPECT_EQ(LanguageNamed(LanguageCode(Language::English)), Language::English);
    EXPECT_EQ(LanguageNamed(LanguageCode(Language::Russian)), Language::Russian);
}

}  // namespace
