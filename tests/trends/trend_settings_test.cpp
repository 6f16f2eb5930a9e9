// The trend window's settings as the file gives them: what reads, and what is left as missing.
#include "trends/trend_settings.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

// A null pointer stands for a setting that is missing, while any text, even empty, counts as
// present.
std::optional<QString> V(const char* text) {
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

TEST(TrendSettings, ReadsWhatWasWritten) {
    // The arguments go in this order: window, open, series, minutes.
    const TrendSettings s =
        ParseTrendSettings(V("120,150,900,500"), V("1"), V("lls.2.temp,inputs.supply.v"), V("15"));
    EXPECT_TRUE(s.present);
    ASSERT_TRUE(s.window);
    // The first number is the top (y) and the second the left (x); formatting writes them back in
    // the same order.
    EXPECT_EQ(*s.window, QRect(150, 120, 900, 500));
    EXPECT_EQ(FormatTrendWindow(*s.window), QStringLiteral("120,150,900,500"));
    EXPECT_TRUE(s.open);
    EXPECT_EQ(s.series, (QStringList{QStringLiteral("lls.2.temp"), QStringLiteral("inputs.supply.v")}));
    EXPECT_EQ(FormatTrendSeries(*s.series), QStringLiteral("lls.2.temp,inputs.supply.v"));
    EXPECT_EQ(s.minutes, 15);
}

TEST(TrendSettings, NothingThereIsNothingSaved) {
    const TrendSettings s = ParseTrendSettings({}, {}, {}, {});
    EXPECT_FALSE(s.present);
    EXPECT_FALSE(s.window);
    EXPECT_FALSE(s.open);
    EXPECT_FALSE(s.series);
    // Missing minutes fall back to 5.
    EXPECT_EQ(s.minutes, 5);
    // An empty list is a list: the user unticked everything.
    const TrendSettings empty = ParseTrendSettings({}, {}, V(""), {});
    ASSERT_TRUE(empty.series);
    EXPECT_TRUE(empty.series->isEmpty());
}

struct HostileCase {
    const char* what;
    const char* window;
    const char* open;
    const char* series;
    const char* minutes;
    bool windowRead;
    bool open_;
    int seriesCount;
    int minutesRead;
};

TEST(TrendSettings, WhatDoesNotReadIsLeftAlone) {
    for (const HostileCase& c : {
             // The window needs four numbers with a size that is neither zero nor huge, and a
             // negative place still reads; minutes 1, 15 and 60 are taken, while 2, -5 and "five"
             // give 5; "x" counts as one key, and the eight junk entries give three.
             HostileCase{"letters", "a,b,c,d", "yes", "", "five", false, false, 0, 5},
             HostileCase{"three numbers", "1,2,3", "0", "x", "2", false, false, 1, 5},
             HostileCase{"five numbers", "1,2,3,4,5", "2", "", "60", false, true, 0, 60},
             HostileCase{"zero size", "10,10,0,400", "", "", "1", false, false, 0, 1},
             HostileCase{"huge", "10,10,99999999,400", "", "", "15", false, false, 0, 15},
             HostileCase{"negative place", "-300,-20,640,480", "", "", "-5", true, false, 0, 5},
             HostileCase{
                 "keys with junk", "", "",
                 "inputs.supply.v, lls.1.level ,a b,../etc,инпут,,lls.1.level,can.fuel_level.18FEFC21", "",
                 false, false, 3, 5},
         }) {
        const TrendSettings s = ParseTrendSettings(V(c.window), V(c.open), V(c.series), V(c.minutes));
        EXPECT_EQ(s.window.has_value(), c.windowRead) << c.what;
        EXPECT_EQ(s.open, c.open_) << c.what;
        EXPECT_EQ(s.series ? s.series->size() : -1, c.seriesCount) << c.what;
        EXPECT_EQ(s.minutes, c.minutesRead) << c.what;
    }
    // No more series than a chart could want.
    QString many;
    for (int i = 0; i < 1000; ++i) many += QStringLiteral("k%1,").arg(i);
    // A thousand keys are cut to kTrendSeriesLimit.
    EXPECT_EQ(ParseTrendSettings({}, {}, many, {}).series->size(), kTrendSeriesLimit);
}

TEST(TrendSettings, DefaultSeriesAreTheSupplyTheFirstLevelAndTheEngineSpeed) {
    EXPECT_EQ(DefaultTrendSeries(),
              (QStringList{QStringLiteral("inputs.supply.v"), QStringLiteral("lls.1.level"),
                           QStringLiteral("can.engine_speed")}));
}

}  // namespace
