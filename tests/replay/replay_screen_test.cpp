#include "replay/replay_screen.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/phrase.h"
#include "support/table_translator.h"

namespace {

// A text of several lines (the GPS coordinates label) must stay one change per printed line.
TEST(ReplayScreen, TextsWithLineBreaksTabsAndBackslashesStayOnOneLine) {
    std::ostringstream out;
    ReplayScreen screen(&out);
    screen.SetTime(1200);
    DecodedView view;
    view.Text(QStringLiteral("Label_coord"), QStringLiteral("55 9,01236 N\n37 36,49998 E\tx\\y\r"));
    screen.Show(view);
    EXPECT_EQ(out.str(), "1200\tLabel_coord\t55 9,01236 N\\n37 36,49998 E\\tx\\\\y\\r\n");
    // What the display routines read back is the text itself, not its printed form.
    EXPECT_EQ(screen.Text(QStringLiteral("Label_coord")),
              QStringLiteral("55 9,01236 N\n37 36,49998 E\tx\\y\r"));
}

// Printed for people, the texts are in the language in use, each cell and memo line on its own; the names,
// the keys and the fields stay, and what the display routines read back stays the Russian.
TEST(ReplayScreen, PrintsTheTextsInTheLanguageInUseAndKeepsTheRussian) {
    const QString level = Phrase("replay-test", "Уровень %1 л");
    const QString none = Phrase("replay-test", "НД");
    const QString found = Phrase("replay-test", "Найден датчик %1");
    DecodedView view;
    view.Text(QStringLiteral("lblLevel"), level.arg(12));
    view.Colour(QStringLiteral("lblLevel"), TextColour::Red);
    view.rows.push_back(RowView{QStringLiteral("lvFuel"), QStringLiteral("18FEFC21"), {{1, none}}, true});
    view.memoLines.push_back(MemoLineView{QStringLiteral("mOW"), found.arg(QStringLiteral("28FF01"))});
    const auto printed = [&view] {
        std::ostringstream out;
        ReplayScreen screen(&out);
        screen.SetTime(5);
        screen.Show(view);
        EXPECT_EQ(screen.Text(QStringLiteral("lblLevel")), QStringLiteral("Уровень 12 л"));
        EXPECT_EQ(screen.Rows(QStringLiteral("lvFuel")), QStringList{QStringLiteral("18FEFC21 | НД")});
        EXPECT_EQ(screen.MemoLines(QStringLiteral("mOW")),
                  QStringList{QStringLiteral("Найден датчик 28FF01")});
        return out.str();
    };
    {
        const TableTranslator english{
            {"Уровень %1 л", "Level %1 L"}, {"НД", "N/A"}, {"Найден датчик %1", "Sensor %1 found"}};
        EXPECT_EQ(printed(),
                  "5\tlblLevel\tLevel 12 L\tcolour=red\n"
                  "5\tlvFuel[18FEFC21]\tN/A\n"
                  "5\tmOW+\tSensor 28FF01 found\n");
    }
    EXPECT_EQ(printed(),
              "5\tlblLevel\tУровень 12 л\tcolour=red\n"
              "5\tlvFuel[18FEFC21]\tНД\n"
              "5\tmOW+\tНайден датчик 28FF01\n");
}

}  // namespace
