// The store keeps the numbers of the views the window applies: a series per numeric reading once it had a
// value, at the view's time.
#include "trends/trend_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/decoded_view.h"
#include "groups/can/can_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/lls/lls_readings.h"
#include "support/qt_printers.h"

namespace {

// The base time the tests add their offsets to; the offsets are in the same unit as
// kTrendHistoryMs and the group intervals, and a 60000 step walks that hour.
constexpr ReadingTime kStart = 1765872000000;

// Builds a view with the supply voltage, which may have no value, and discrete input 1. Every test
// that uses it therefore also checks that a state reading never becomes a series.
DecodedView SupplyView(std::optional<double> volts) {
    DecodedView view;
    view.Read(inputs::Readings().supplyVolts, volts, QString());
    view.Read(inputs::Readings().discrete, 1, 1.0, QString());  // a state: not a trend
    return view;
}

TEST(TrendStore, KeepsNumbersOfReadingsThatHadAValue) {
    TrendStore store;
    int changes = 0;
    store.SetChangeHandler([&] { ++changes; });
    // The supply has no value yet, so no series is made, the change handler does not fire and
    // Newest stays empty. A series starts only once its reading has had a value.
    store.Applied(SupplyView(std::nullopt), kStart);  // the reset before the first reply
    EXPECT_TRUE(store.Series().empty());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(store.Newest());

    // The first value makes exactly one series. The discrete input read in the same view stays
    // absent under "inputs.in.1", and the handler fires once.
    store.Applied(SupplyView(27.9), kStart + 250);
    ASSERT_EQ(store.Series().size(), 1u);
    const TrendSeries* supply = store.Find(QStringLiteral("inputs.supply.v"));
    ASSERT_NE(supply, nullptr);
    EXPECT_EQ(store.Find(QStringLiteral("inputs.in.1")), nullptr);
    EXPECT_EQ(supply->Size(), 1u);
    EXPECT_EQ(supply->Last().time, kStart + 250);
    EXPECT_EQ(supply->Last().value, 27.9);
    EXPECT_EQ(store.Newest(), kStart + 250);
    EXPECT_EQ(changes, 1);

    // Once a series exists, losing the value is not skipped: it appends a gap point, counts as a
    // change and moves Newest to kStart+300.
    store.Applied(SupplyView(std::nullopt), kStart + 300);  // cleared: a gap
    EXPECT_TRUE(supply->Last().Gap());
    EXPECT_EQ(changes, 2);
    // A view with no readings adds no point, so the change count stays 2 and Newest stays at
    // kStart+300, not kStart+400.
    store.Applied(DecodedView{}, kStart + 400);  // a view without readings changes nothing
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(store.Newest(), kStart + 300);
}

TEST(TrendStore, NumberedAndDynamicReadingsAreSeriesOfTheirOwn) {
    TrendStore store;
    DecodedView view;
    view.Read(lls::Readings().level, 1, 2048.0, QString());
    view.Read(lls::Readings().level, 2, 1024.0, QString());
    view.Read(lls::Readings().seen, 1, 1.0, QString());
    view.Read(can::Readings().fuelLevel, 0x18FEFC21, 52.4, QString());
    view.Read(can::Readings().axleLoad, can::AxleWheel(2, 3), 4100.0, QString());
    store.Applied(view, kStart);
    // There are five reads but four series, because the LLS seen flag is a state. The order of
    // Series() follows the order of the reads, and each instance, CAN ID or axle/wheel pair goes
    // into the key.
    ASSERT_EQ(store.Series().size(), 4u);
    EXPECT_EQ(store.Series()[0]->Key(), QStringLiteral("lls.1.level"));
    EXPECT_EQ(store.Series()[1]->Key(), QStringLiteral("lls.2.level"));
    EXPECT_EQ(store.Series()[2]->Key(), QStringLiteral("can.fuel_level.18FEFC21"));
    EXPECT_EQ(store.Series()[3]->Key(), QStringLiteral("can.axle_load.2.3"));
    EXPECT_EQ(store.Find(QStringLiteral("lls.2.level"))->Last().value, 1024.0);
    EXPECT_EQ(store.Find(QStringLiteral("can.fuel_level.18FEFC21"))->Name(),
              QStringLiteral("Уровень топлива, ID 18FEFC21"));
    // Each sized by its group's poll interval.
    EXPECT_EQ(store.Find(QStringLiteral("lls.1.level"))->IntervalMs(), 2000u);
    // Each series takes its interval from its group: 2000 for LLS and 500 for CAN, the same values
    // TrendIntervalMs gives below.
    EXPECT_EQ(store.Find(QStringLiteral("can.axle_load.2.3"))->IntervalMs(), 500u);
}

TEST(TrendStore, IntervalsOfTheGroups) {
    // The interval follows only the group part of the key. The instance numbers in "counters.3",
    // "lls.8" and "onewire.2" do not change it.
    EXPECT_EQ(TrendIntervalMs(QStringLiteral("inputs.supply.v")), 250u);
    EXPECT_EQ(TrendIntervalMs(QStringLiteral("counters.3.freq")), 10000u);
    EXPECT_EQ(TrendIntervalMs(QStringLiteral("lls.8.temp")), 2000u);
    EXPECT_EQ(TrendIntervalMs(QStringLiteral("onewire.2.temp")), 5000u);
    EXPECT_EQ(TrendIntervalMs(QStringLiteral("gps.satellites")), 1000u);
    EXPECT_EQ(TrendIntervalMs(QStringLiteral("can.engine_speed")), 500u);
}

TEST(TrendStore, EarlierViewOrResetStartsTheHistoryAfresh) {
    TrendStore store;
    // Ten points 250 apart, from kStart+60000 to kStart+62250.
    for (int i = 0; i < 10; ++i) store.Applied(SupplyView(27.0 + i), kStart + 60000 + i * 250);
    const TrendSeries* supply = store.Find(QStringLiteral("inputs.supply.v"));
    ASSERT_EQ(supply->Size(), 10u);
    // A recording played from its beginning again: its times are earlier.
    store.Applied(SupplyView(12.0), kStart);
    EXPECT_EQ(supply->Size(), 1u);
    EXPECT_EQ(supply->Last().value, 12.0);
    EXPECT_EQ(store.Newest(), kStart);

    // ResetHistory must raise Revision, empty every series and keep the same TrendSeries objects,
    // so the pointer held in supply stays valid.
    const std::uint64_t revision = store.Revision();
    store.ResetHistory();
    EXPECT_GT(store.Revision(), revision);
    EXPECT_EQ(store.Find(QStringLiteral("inputs.supply.v")), supply) << "the series stays, empty";
    EXPECT_EQ(supply->Size(), 0u);
    EXPECT_FALSE(store.Newest());
    // After the reset any time is taken as the new start, even one with no relation to the old
    // history.
    store.Applied(SupplyView(13.0), kStart + 5000);  // a seek: the chart fills from there
    EXPECT_EQ(supply->Size(), 1u);
}

TEST(TrendStore, SeriesThatStoppedKeepsNothingOlderThanAnHour) {
    TrendStore store;
    DecodedView lls;
    lls.Read(lls::Readings().level, 1, 100.0, QString());
    store.Applied(lls, kStart);
    // lls.1.level gets its single point at kStart and then nothing more, while the supply goes on
    // every 60000 up to kTrendHistoryMs later. The stopped series ends empty, while the supply
    // series still reaches back to kStart.
    for (ReadingTime t = 0; t <= kTrendHistoryMs; t += 60000) store.Applied(SupplyView(27.9), kStart + t);
    EXPECT_EQ(store.Find(QStringLiteral("lls.1.level"))->Size(), 0u);
    EXPECT_EQ(store.Oldest(), kStart);
}

}  // namespace
