// Texts shown in the language in use: a remembered phrase, a text made from a pattern, fillings translated
// in turn, lines each on their own, everything else untouched; nothing looked up while Russian is in use.
#include "base/phrase.h"

#include <gtest/gtest.h>

#include "support/table_translator.h"

namespace {

// Each test's texts are remembered as the program's code would remember them.
void RememberTexts() {
    Phrase("test", "НД");
    Phrase("test", "Вход %1");
    Phrase("test", "%1 (%2 В)");
    Phrase("test", "Статус: %1");
    Phrase("test", "антенна подключена");
    Phrase("test", "%1 из %2");
    Phrase("test", "%1 %2");  // blanks and placeholders alone: never a pattern
    Phrase("test", "Темп.: %1 °");
}

struct TranslatedCase {
    const char* name;
    const char* russian;
    const char* english;
};

class TranslatedTable : public ::testing::TestWithParam<TranslatedCase> {};

TEST_P(TranslatedTable, ShowsTheTextInEnglish) {
    RememberTexts();
    const TableTranslator english{{"НД", "N/A"},
                                  {"Вход %1", "Input %1"},
                                  {"%1 (%2 В)", "%1 (%2 V)"},
                                  {"Статус: %1", "Status: %1"},
                                  {"антенна подключена", "antenna connected"},
                                  {"%1 из %2", "%2, of them %1"},
                                  {"%1 %2", "%2 %1"},
                                  {"Темп.: %1 °", "Temp.: %1 °"}};
    EXPECT_EQ(Translated(QString::fromUtf8(GetParam().russian)).toStdString(), GetParam().english);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TranslatedTable,
    ::testing::Values(TranslatedCase{"Phrase", "НД", "N/A"}, TranslatedCase{"Pattern", "Вход 3", "Input 3"},
                      TranslatedCase{"TwoFillings", "12 (3,4 В)", "12 (3,4 V)"},
                      TranslatedCase{"FillingTranslatedInTurn", "Статус: антенна подключена",
                                     "Status: antenna connected"},
                      TranslatedCase{"FillingsReordered", "3 из 8", "8, of them 3"},
                      TranslatedCase{"FillingKeepsItsOwnPlaceholder", "%2 из 8", "8, of them %2"},
                      TranslatedCase{"NegativeNumberFilling", "Темп.: -12 °", "Temp.: -12 °"},
                      TranslatedCase{"LinesEachOnTheirOwn", "НД\nВход 2", "N/A\nInput 2"},
                      TranslatedCase{"BlanksAreNoPattern", "Вход3 НД", "Вход3 НД"},
                      TranslatedCase{"TrackersTextUntouched", "ТРЕКЕР-7", "ТРЕКЕР-7"},
                      TranslatedCase{"Number", "12,5", "12,5"}, TranslatedCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Translated, LeavesEveryTextAsItStandsWhileRussianIsInUse) {
    RememberTexts();
    ASSERT_FALSE(Translating());
    EXPECT_EQ(Translated(QStringLiteral("НД")), QStringLiteral("НД"));
    EXPECT_EQ(Translated(QStringLiteral("Вход 3")), QStringLiteral("Вход 3"));
    {
        const TableTranslator english{{"НД", "N/A"}};
        EXPECT_EQ(Translated(QStringLiteral("НД")), QStringLiteral("N/A"));
    }
    EXPECT_EQ(Translated(QStringLiteral("НД")), QStringLiteral("НД"));
}

TEST(Phrase, ReturnsTheRussianAndRemembersATextMadeAtRunTime) {
    // A text whose storage is reused for another text is remembered again, not taken for the first.
    QByteArray buffer("Вход %1");
    EXPECT_EQ(Phrase("test", buffer.constData()), QStringLiteral("Вход %1"));
    buffer = QByteArray("Выход %1");
    buffer.detach();
    const QString made = Phrase("test", buffer.constData()).arg(2);
    EXPECT_EQ(made, QStringLiteral("Выход 2"));
    const TableTranslator english{{"Выход %1", "Output %1"}};
    EXPECT_EQ(Translated(made), QStringLiteral("Output 2"));
}

}  // namespace
