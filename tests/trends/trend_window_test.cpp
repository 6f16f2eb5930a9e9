// The trend window: its list of every numeric reading by tab, ticking series onto the chart, the window of
// time and the pause, and saving what the chart shows.
#include "trends/trend_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "base/decoded_view.h"
#include "groups/all/all_groups.h"
#include "groups/can/can_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/lls/lls_readings.h"
#include "support/qt_printers.h"
#include "trends/trend_chart.h"
#include "trends/trend_store.h"

namespace {

// The same base time the store tests use.
constexpr ReadingTime kStart = 1765872000000;

// The tab caption lookup given to the window: it wraps the tab's name in angle brackets, so the
// list's top rows show which names the window asked for.
QString Caption(const QString& tab) {
    return QStringLiteral("<%1>").arg(tab);
}

class TrendWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The window is built on the fixture's store. store is declared before window, so it is
        // destroyed after the window that refers to it.
        window = std::make_unique<TrendWindow>(store, AllReadings(), Caption);
        // Installed after the window exists, because the handler calls into it. Each view applied
        // to the store then updates the list and the chart.
        store.SetChangeHandler([this] { window->StoreChanged(); });
        ASSERT_TRUE(dir.isValid());
        // The file dialog is replaced: the stub records the suggested name and returns chosen. An
        // empty chosen acts like a cancelled dialog.
        window->SetFileChooserForTest(
            [this](QWidget*, const QString&, const QString& suggested, const QString&) {
                suggestedName = suggested;
                return chosen;
            });
        // Problem messages are collected rather than shown, so a test can count failed saves
        // without a modal box.
        window->SetProblemBoxForTest([this](const QString& text) { problems << text; });
    }

    QTreeWidget* List() const { return window->findChild<QTreeWidget*>(QStringLiteral("lvTrendReadings")); }
    QPushButton* ButtonNamed(const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Builds one view from (reading, instance, value) triples and applies it at time. A nullopt
    // value is a reading without a value.
    void Apply(
        std::initializer_list<std::tuple<const ReadingDecl*, std::uint32_t, std::optional<double>>> readings,
        ReadingTime time) {
        DecodedView view;
        for (const auto& [decl, instance, value] : readings) view.Read(*decl, instance, value, QString());
        store.Applied(view, time);
    }

    TrendStore store;
    std::unique_ptr<TrendWindow> window;
    QTemporaryDir dir;
    QString chosen;
    QString suggestedName;
    QStringList problems;
};

TEST_F(TrendWindowTest, ListsEveryNumericReadingByTab) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Графики"));
    EXPECT_TRUE(window->isWindow());
    QTreeWidget* list = List();
    ASSERT_NE(list, nullptr);
    // Five top rows in tab order. The CAN rows come under the third one, "<TabSheet1>", as a later
    // test shows.
    const QStringList tabs = {QStringLiteral("<Inputs>"), QStringLiteral("<LLSSensors>"),
                              QStringLiteral("<TabSheet1>"), QStringLiteral("<OWTab>"),
                              QStringLiteral("<GPSTab>")};
    ASSERT_EQ(list->topLevelItemCount(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(list->topLevelItem(i)->text(0), tabs[i]);

    // What the tabs show as numbers: both supplies in volts and raw, the analog inputs, the counters and
    // their frequency, each sensor's level and temperature, each slot's temperature, the satellites and the
    // antenna's supply, the CAN panels' values.
    for (const char* key : {"inputs.supply.v", "inputs.supply.raw", "inputs.backup.v", "inputs.backup.raw",
                            "inputs.ain.1.v", "inputs.ain.2.raw", "counters.8.total", "counters.1.freq",
                            "lls.1.level", "lls.8.temp", "onewire.8.temp", "gps.satellites", "gps.antenna.v",
                            "can.engine_speed", "can.speed", "can.fuel_rate"})
        EXPECT_NE(window->ItemOf(QString::fromLatin1(key)), nullptr) << key;
    // Not numbers: states, events, codes.
    for (const char* key : {"inputs.in.1", "inputs.out.2", "lls.1.seen", "onewire.ibutton", "gps.fix",
                            "gps.antenna", "can.brake"})
        EXPECT_EQ(window->ItemOf(QString::fromLatin1(key)), nullptr) << key;
    // A row shows the reading's name with its unit, starts unticked, and sits under its tab's top
    // row.
    QTreeWidgetItem* supply = window->ItemOf(QStringLiteral("inputs.supply.v"));
    EXPECT_EQ(supply->parent(), list->topLevelItem(0));
    EXPECT_EQ(supply->text(0), QStringLiteral("Напряжение питания, В"));
    EXPECT_EQ(supply->checkState(0), Qt::Unchecked);
    // Numbered instances such as LLS sensor 3 also sit under their tab's row, here the second.
    EXPECT_EQ(window->ItemOf(QStringLiteral("lls.3.temp"))->parent(), list->topLevelItem(1));
}

TEST_F(TrendWindowTest, RowsOfTheCanListsJoinTheListAsTheyAreSeen) {
    const QString fuel = QStringLiteral("can.fuel_level.18FEFC21");
    const QString axle = QStringLiteral("can.axle_load.2.3");
    EXPECT_EQ(window->ItemOf(fuel), nullptr);
    // Ticking a key that is not listed yet is remembered. When its row appears with the first view
    // that holds it, the row is created already ticked.
    window->Tick(fuel);  // a saved series not seen yet
    Apply({{&can::Readings().fuelLevel, 0x18FEFC21, 52.4},
           {&can::Readings().axleLoad, can::AxleWheel(2, 3), 4100}},
          kStart);
    QTreeWidgetItem* item = window->ItemOf(fuel);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), List()->topLevelItem(2));
    // Rows made from a view take their text from the row's ID, or from its axle and wheel,
    // followed by the unit.
    EXPECT_EQ(item->text(0), QStringLiteral("Уровень топлива, ID 18FEFC21, %"));
    EXPECT_EQ(item->checkState(0), Qt::Checked) << "ticked before it was seen";
    ASSERT_NE(window->ItemOf(axle), nullptr);
    EXPECT_EQ(window->ItemOf(axle)->text(0), QStringLiteral("Нагрузка на ось: ось 2, колесо 3, кг"));
    // Only the fuel row was ticked, so the chart frame holds one series, not the axle load as
    // well.
    EXPECT_EQ(window->Chart()->Frame().series.size(), 1u);
}

TEST_F(TrendWindowTest, TickingAnItemChartsItsSeriesInAColourOfItsOwn) {
    Apply({{&inputs::Readings().supplyVolts, 0, 27.9}, {&lls::Readings().level, 1, 2048.0}}, kStart);
    // Ticking through the checkbox updates Ticked in tick order and adds the series to the chart.
    window->ItemOf(QStringLiteral("inputs.supply.v"))->setCheckState(0, Qt::Checked);
    window->ItemOf(QStringLiteral("lls.1.level"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(window->Ticked(),
              (QStringList{QStringLiteral("inputs.supply.v"), QStringLiteral("lls.1.level")}));
    const std::vector<ChartSeries>& shown = window->Chart()->Series();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].key, QStringLiteral("inputs.supply.v"));
    // Each charted series gets a colour of its own, and its row shows the same colour as its
    // decoration.
    EXPECT_NE(shown[0].colour, shown[1].colour);
    EXPECT_EQ(window->ItemOf(QStringLiteral("lls.1.level"))->data(0, Qt::DecorationRole).value<QColor>(),
              shown[1].colour);
    // Unticking removes the series from the chart and clears the row's colour.
    window->ItemOf(QStringLiteral("inputs.supply.v"))->setCheckState(0, Qt::Unchecked);
    ASSERT_EQ(window->Chart()->Series().size(), 1u);
    EXPECT_EQ(window->Chart()->Series()[0].key, QStringLiteral("lls.1.level"));
    EXPECT_FALSE(window->ItemOf(QStringLiteral("inputs.supply.v"))->data(0, Qt::DecorationRole).isValid());
}

TEST_F(TrendWindowTest, WindowOfTimeAndPause) {
    auto* span = window->findChild<QComboBox*>(QStringLiteral("cbTrendSpan"));
    ASSERT_NE(span, nullptr);
    QStringList texts;
    for (int i = 0; i < span->count(); ++i) texts << span->itemText(i);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1 мин"), QStringLiteral("5 мин"), QStringLiteral("15 мин"),
                                  QStringLiteral("60 мин")}));
    // Five minutes is the default. Index 3 is "60 мин", so the chart span becomes 60 * 60000.
    EXPECT_EQ(window->Minutes(), 5);
    span->setCurrentIndex(3);
    EXPECT_EQ(window->Chart()->SpanMs(), 60 * 60000);
    window->SetMinutes(15);
    EXPECT_EQ(span->currentText(), QStringLiteral("15 мин"));
    EXPECT_EQ(window->Chart()->SpanMs(), 15 * 60000);
    // A value the box does not offer falls back to five minutes instead of being kept.
    window->SetMinutes(7);  // not offered: the usual five
    EXPECT_EQ(window->Minutes(), 5);

    QPushButton* pause = ButtonNamed("btnTrendPause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->text(), QStringLiteral("Пауза"));
    pause->click();
    EXPECT_TRUE(window->Chart()->Paused());
    pause->click();
    EXPECT_FALSE(window->Chart()->Paused());
    // Scrolling back pauses, and the button says so.
    Apply({{&inputs::Readings().supplyVolts, 0, 27.9}}, kStart + 3600000);
    window->Chart()->ScrollBy(-60000);
    EXPECT_TRUE(pause->isChecked());
}

TEST_F(TrendWindowTest, CsvHoldsWhatTheChartShows) {
    const ReadingDecl& supply = inputs::Readings().supplyVolts;
    const ReadingDecl& level = lls::Readings().level;
    // Seven minutes of data; the chart shows the last five.
    for (ReadingTime t = 0; t <= 7 * 60000; t += 1000) {
        if (t % 2000 == 0)
            Apply({{&supply, 0,
                    t == 400000 ? std::optional<double>()
                                : std::optional<double>(static_cast<double>(t) / 4000)},
                   {&level, 1, 2048.0}},
                  kStart + t);
        else
            Apply({{&supply, 0, 28.0}}, kStart + t);
    }
    // can.engine_speed never had a value, so it gets no column. The header holds the time plus two
    // names.
    window->SetTicked({QStringLiteral("inputs.supply.v"), QStringLiteral("lls.1.level"),
                       QStringLiteral("can.engine_speed")});  // never seen: no column
    chosen = dir.filePath(QStringLiteral("chart.csv"));
    ButtonNamed("btnTrendSaveCsv")->click();
    EXPECT_TRUE(suggestedName.endsWith(QStringLiteral(".csv")));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GT(lines.size(), 3);
    // Names holding a comma are quoted. Lines end in CR LF, so splitting on '\n' leaves each '\r'
    // at the end.
    EXPECT_EQ(lines[0], QByteArray("Время,\"Напряжение питания, В\",\"Датчик LLS 1, уровень\"\r"));
    // The expected time cell: local time with its own UTC offset, in ISO form with milliseconds.
    auto row = [&](ReadingTime t) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(kStart + t);
        return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs).toLatin1();
    };
    // From 2:00 on, every second: the supply each second, the level every other one.
    EXPECT_EQ(lines[1], row(120000) + ",30,2048\r");
    EXPECT_EQ(lines[2], row(121000) + ",28,\r");
    // At 6:40 the supply had no value: an empty cell, not a 0.
    const QByteArray gap = row(400000) + ",,2048\r";
    EXPECT_TRUE(lines.contains(gap));
    // The last row is at 420000, where the supply is 420000/4000 = 105.
    EXPECT_EQ(lines[lines.size() - 2], row(420000) + ",105,2048\r");
    EXPECT_EQ(lines.back(), QByteArray());  // the file ends with its last line's CR LF
    // The header, 301 rows from 120000 to 420000 in steps of 1000, and the empty piece after the
    // final CR LF.
    EXPECT_EQ(lines.size(), 1 + 301 + 1);
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(TrendWindowTest, PngIsTheChartAsDrawn) {
    Apply({{&inputs::Readings().supplyVolts, 0, 27.9}}, kStart);
    window->Tick(QStringLiteral("inputs.supply.v"));
    window->show();
    // The window must be exposed so the chart has been laid out and drawn before it is saved.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    chosen = dir.filePath(QStringLiteral("chart.png"));
    ButtonNamed("btnTrendSavePng")->click();
    QImage saved(chosen);
    ASSERT_FALSE(saved.isNull());
    const double ratio = window->Chart()->devicePixelRatioF();
    // The PNG is in device pixels: for example a 600x300 chart at ratio 2 saves as 1200x600.
    EXPECT_EQ(saved.size(), window->Chart()->size() * ratio);
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(TrendWindowTest, CancelledOrRefusedSaves) {
    Apply({{&inputs::Readings().supplyVolts, 0, 27.9}}, kStart);
    window->Tick(QStringLiteral("inputs.supply.v"));
    // An empty choice is a cancel: nothing is written and no problem is reported.
    chosen.clear();  // the dialog was cancelled
    ButtonNamed("btnTrendSaveCsv")->click();
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The folder does not exist. Both the CSV and the PNG save fail, each with one message naming
    // the path.
    chosen = dir.filePath(QStringLiteral("no/such/folder/chart.csv"));
    ButtonNamed("btnTrendSaveCsv")->click();
    ButtonNamed("btnTrendSavePng")->click();
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems[0], QStringLiteral("Не удалось сохранить файл %1").arg(chosen));
}

}  // namespace
