// The whole display reset as a plain view: every placeholder of every tab, and nothing of what it leaves
// alone.
#include <gtest/gtest.h>

#include <QSet>
#include <map>

#include "groups/all/all_groups.h"
#include "support/qt_printers.h"

namespace {

// An unset member means the reset must leave that attribute of the control untouched; EXPECT_EQ
// compares it with the view's optional as it is.
struct Expected {
    std::optional<QString> text;
    std::optional<int> bar;
    std::optional<CheckState> check;
};

// What the reset must write, by control name; anything else it wrote (a GPS field, an LLS address...) would
// be a control it must leave alone.
std::map<QString, Expected> ExpectedReset() {
    // operator[] creates entries on demand, so one control can get its text and its bar from
    // separate loops.
    std::map<QString, Expected> expected;
    // Placeholders are converted from UTF-8 because some contain non-ASCII text, such as the
    // degree sign and the Cyrillic label.
    const auto text = [&](const QString& name, const char* placeholder) {
        expected[name].text = QString::fromUtf8(placeholder);
    };
    for (const char* name : {"lblAinVal1", "lblAinVal2", "lblAinCalc1", "lblAinCalc2", "lblPowerVal",
                             "lblReservPowerVal", "lblPowerCalc", "lblReservPowerCalc"})
        text(QString::fromLatin1(name), "-");
    // Four analog bars, numbered 1 to 4, each reset to 0.
    for (int n = 1; n <= 4; ++n) expected[NumberedName(QStringLiteral("prbAin"), n)].bar = 0;
    // Each prefix is expanded through NumberedName for n from 1 to 8: 8 prefixes give 64 text
    // entries, and the loop adds 8 LLS bars.
    const std::pair<const char*, const char*> numbered[] = {
        {"lblIn", "-"},          {"lblInCnt", "-"},    {"lblInFreq", "(- Hz)"},
        {"lblLLSTemp", "-- °"},  {"lblLLSLevel", "-"}, {"lblOWTemp", "Темп.: -- °"},
        {"lblOWTempNum", "Д??"}, {"edOWTempAddr", ""},
    };
    for (int n = 1; n <= 8; ++n) {
        for (const auto& [prefix, placeholder] : numbered)
            text(NumberedName(QString::fromLatin1(prefix), n), placeholder);
        expected[NumberedName(QStringLiteral("prbLLS"), n)].bar = 0;
    }
    // Grey is the expected state for these four CAN check boxes.
    for (const char* box : {"cbCANCruise", "cbCANClutch", "cbCANBreak", "cbCANStopBreak"})
        expected[QString::fromLatin1(box)].check = CheckState::Grey;
    for (const char* id :
         {"edCANidSpeed", "edCANidAccell", "edCANidEngSpeed", "edCANidEngHours", "edCANidTemp",
          "edCANidTotalFuel", "edCANidFuelRate", "edCANidTOTrip", "edCANidTotalTrip"})
        text(QString::fromLatin1(id), "");
    for (const char* value :
         {"lblCANSpeed", "lblCANAccell", "lblCANEngSpeed", "lblCANEngHours", "lblCANTotalFuel",
          "lblCANFuelRate", "lblCANTOTrip", "lblCANTotalTrip", "lblCANDayTrip"})
        text(QString::fromLatin1(value), "-");
    for (const char* temperature : {"lblCANCoolTemp", "lblCANOilTemp", "lblCANFuelTemp"})
        text(QString::fromLatin1(temperature), "-- °");
    return expected;
}

TEST(WholeResetView, WritesEveryPlaceholderOfEveryTabAndNothingElse) {
    const DecodedView view = WholeResetView();
    std::map<QString, Expected> expected = ExpectedReset();
    // Each control the view wrote must be expected and must match exactly. It is erased once
    // matched, so a second write to the same name is reported as an unexpected control.
    for (const ControlView& control : view.controls) {
        const std::string name = control.name.toStdString();
        const auto found = expected.find(control.name);
        if (found == expected.end()) {
            ADD_FAILURE() << name << " is not one of the controls the reset puts back";
            continue;
        }
        EXPECT_EQ(control.text, found->second.text) << name;
        EXPECT_EQ(control.bar, found->second.bar) << name;
        EXPECT_EQ(control.check, found->second.check) << name;
        // The reset must not touch colour, visibility or enabled state on any control it writes.
        EXPECT_FALSE(control.colour || control.visible || control.enabled) << name;
        EXPECT_TRUE(control.properties.empty()) << name;
        expected.erase(found);
    }
    // Whatever is left in the map is a control the reset never wrote.
    for (const auto& [name, value] : expected) ADD_FAILURE() << name.toStdString() << " is not reset";

    // The set comparison ignores order and duplicates, so the size check below is what catches a
    // list cleared twice.
    const QSet<QString> cleared(view.clearedLists.begin(), view.clearedLists.end());
    EXPECT_EQ(cleared, (QSet<QString>{QStringLiteral("lvCANFuelLevel"), QStringLiteral("lvCANTireWeight"),
                                      QStringLiteral("lvCANUnkPrm")}));
    EXPECT_EQ(view.clearedLists.size(), 3u);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(view.memoLines.empty()) << "the keys list is left alone";
    EXPECT_TRUE(view.lit.empty()) << "the poll indicators are left alone";
    EXPECT_TRUE(view.paintedRed.empty());
}

}  // namespace
