// The chart widget on a hand-set clock: where a series is drawn, how often it repaints, pausing and
// scrolling back, the plots of several units and what the cursor reads.
#include "trends/trend_chart.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "base/decoded_view.h"
#include "groups/can/can_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/lls/lls_readings.h"
#include "support/qt_printers.h"
#include "trends/trend_store.h"

namespace {

constexpr ReadingTime kStart = 1765872000000;
const QColor kMagenta(255, 0, 255);
const QColor kCyan(0, 160, 160);

// A reading's values from one time to another at a fixed step.
struct Stream {
    const ReadingDecl* decl;
    std::uint32_t instance;
    ReadingTime from, to, step;
    double value;
};

// Views in the order of their times, as the window applies them.
void Feed(TrendStore& store, const std::vector<Stream>& streams) {
    std::multimap<ReadingTime, const Stream*> views;
    for (const Stream& s : streams)
        for (ReadingTime t = s.from; t <= s.to; t += s.step) views.emplace(t, &s);
    for (const auto& [time, s] : views) {
        DecodedView view;
        view.Read(*s->decl, s->instance, s->value, QString());
        store.Applied(view, time);
    }
}

QImage Picture(const TrendChart& chart) {
    QImage image(chart.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    chart.PaintTo(painter);
    return image;
}

// A pixel of a line drawn in colour: smoothed lines blend it with the white beneath, keeping its hue.
bool Shows(QRgb pixel, const QColor& colour) {
    const QColor seen(pixel);
    return seen.saturation() > 80 && std::abs(seen.hue() - colour.hue()) < 12;
}

// The first and last pixel column inside rect holding colour.
std::pair<int, int> ColumnsOf(const QImage& image, const QRectF& rect, const QColor& colour) {
    int first = -1, last = -1;
    for (int x = static_cast<int>(rect.left()); x <= static_cast<int>(rect.right()); ++x) {
        for (int y = static_cast<int>(rect.top()) + 1; y < static_cast<int>(rect.bottom()); ++y) {
            if (Shows(image.pixel(x, y), colour)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

class TrendChartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        chart = std::make_unique<TrendChart>(store);
        chart->resize(800, 400);
    }
    TrendStore store;
    std::unique_ptr<TrendChart> chart;
};

TEST_F(TrendChartTest, ValuesFedAtKnownTimesAreDrawnAtTheirPixels) {
    const ReadingTime now = kStart + 600000;
    // The supply from four minutes to two minutes ago, LLS sensor 1 up to now.
    Feed(store, {{&inputs::Readings().supplyVolts, 0, now - 240000, now - 120000, 250, 27.9},
                 {&lls::Readings().level, 1, now - 300000, now, 2000, 2048}});
    chart->SetSpanMs(5 * 60000);
    chart->SetSeries({{QStringLiteral("inputs.supply.v"), kMagenta}, {QStringLiteral("lls.1.level"), kCyan}});
    EXPECT_EQ(chart->ViewEnd(), now);
    const ChartFrame frame = chart->Frame();
    ASSERT_EQ(frame.plots.size(), 1u);
    EXPECT_EQ(frame.time.start, now - 300000);
    EXPECT_EQ(frame.time.end, now);
    const QImage image = Picture(*chart);
    const auto [first, last] = ColumnsOf(image, frame.plots[0].rect, kMagenta);
    ASSERT_GE(first, 0) << "the supply is drawn";
    EXPECT_NEAR(first, frame.time.X(now - 240000), 1.5);
    EXPECT_NEAR(last, frame.time.X(now - 120000), 1.5);
    // 4 of 5 minutes from the left edge: four fifths of the way across.
    EXPECT_NEAR(frame.time.X(now - 120000), frame.plots[0].rect.left() + 0.6 * frame.plots[0].rect.width(),
                1e-6);
    const auto [lFirst, lLast] = ColumnsOf(image, frame.plots[0].rect, kCyan);
    EXPECT_NEAR(lFirst, frame.plots[0].rect.left(), 1.5);
    EXPECT_NEAR(lLast, frame.plots[0].rect.right(), 1.5);
}

TEST_F(TrendChartTest, ThirdUnitOpensASecondPlotBelowOnTheSameTimeAxis) {
    Feed(store, {{&inputs::Readings().supplyVolts, 0, kStart, kStart + 10000, 250, 27.9},
                 {&lls::Readings().level, 1, kStart, kStart + 10000, 2000, 2048},
                 {&can::Readings().engineSpeed, 0, kStart, kStart + 10000, 500, 800}});
    chart->SetSeries({{QStringLiteral("inputs.supply.v"), kMagenta},
                      {QStringLiteral("lls.1.level"), kCyan},
                      {QStringLiteral("can.engine_speed"), Qt::blue},
                      {QStringLiteral("can.fuel_level.18FEFC21"), Qt::green}});  // not seen yet: not drawn
    const ChartFrame frame = chart->Frame();
    ASSERT_EQ(frame.series.size(), 3u);
    ASSERT_EQ(frame.plots.size(), 2u);
    EXPECT_EQ(frame.plots[0].leftUnit, QStringLiteral("В"));
    EXPECT_EQ(frame.plots[0].rightUnit, QString());
    EXPECT_EQ(frame.plots[1].leftUnit, QStringLiteral("об/мин"));
    EXPECT_LT(frame.plots[0].rect.bottom(), frame.plots[1].rect.top());
    EXPECT_EQ(frame.plots[0].rect.left(), frame.plots[1].rect.left());
    EXPECT_EQ(frame.plots[0].rect.width(), frame.plots[1].rect.width());
    EXPECT_EQ(frame.legend.size(), 3u);
    EXPECT_EQ(frame.legend[0].text, QStringLiteral("Напряжение питания, В"));
    // Each unit's axis is scaled to its own values.
    EXPECT_LE(frame.plots[0].left.low, 27.9);
    EXPECT_GE(frame.plots[0].left.high, 27.9);
    EXPECT_LT(frame.plots[0].left.high, 40);
    EXPECT_LE(frame.plots[0].right->low, 2048);
    EXPECT_GE(frame.plots[0].right->high, 2048);
    EXPECT_GT(frame.plots[0].right->low, 1000);
}

TEST_F(TrendChartTest, CursorReadsEverySeriesAtItsTime) {
    Feed(store, {{&inputs::Readings().supplyVolts, 0, kStart, kStart + 10000, 250, 27.95},
                 {&lls::Readings().level, 1, kStart, kStart + 4000, 2000, 2048}});
    chart->SetSeries({{QStringLiteral("inputs.supply.v"), kMagenta}, {QStringLiteral("lls.1.level"), kCyan}});
    const ChartFrame frame = chart->Frame();
    const QStringList early = CursorReadout(frame, kStart + 3000);
    ASSERT_EQ(early.size(), 3);
    EXPECT_EQ(early[0], QDateTime::fromMSecsSinceEpoch(kStart + 3000).toString(QStringLiteral("HH:mm:ss")));
    EXPECT_EQ(early[1], QStringLiteral("Напряжение питания: 27.95 В"));
    EXPECT_EQ(early[2], QStringLiteral("Датчик LLS 1, уровень: 2048"));
    // Long after the sensor's last value nothing is known of it.
    const QStringList late = CursorReadout(frame, kStart + 9000);
    EXPECT_EQ(late[2], QStringLiteral("Датчик LLS 1, уровень: —"));
}

TEST_F(TrendChartTest, PausedItStaysWhileDataComesAndScrollsBackThroughWhatIsKept) {
    Feed(store, {{&inputs::Readings().supplyVolts, 0, kStart, kStart + 30 * 60000, 1000, 27.9}});
    const ReadingTime newest = kStart + 30 * 60000;
    chart->SetSpanMs(5 * 60000);
    EXPECT_EQ(chart->ViewEnd(), newest);
    int pausedSignals = 0;
    QObject::connect(chart.get(), &TrendChart::pausedChanged, [&](bool) { ++pausedSignals; });
    chart->SetPaused(true);
    Feed(store, {{&inputs::Readings().supplyVolts, 0, newest + 1000, newest + 60000, 1000, 28.0}});
    EXPECT_EQ(chart->ViewEnd(), newest) << "frozen";
    chart->SetPaused(false);
    EXPECT_EQ(chart->ViewEnd(), newest + 60000) << "live again, the newest at the right";
    EXPECT_EQ(pausedSignals, 2);

    // Back ten minutes: that pauses it.
    chart->ScrollBy(-10 * 60000);
    EXPECT_TRUE(chart->Paused());
    EXPECT_EQ(chart->ViewEnd(), newest + 60000 - 10 * 60000);
    // Not beyond the newest, nor before the hour kept.
    chart->ScrollBy(+60 * 60000);
    EXPECT_EQ(chart->ViewEnd(), newest + 60000);
    chart->ScrollBy(-3 * 60 * 60000);
    EXPECT_EQ(chart->ViewStart(), newest + 60000 - kTrendHistoryMs);

    // The wheel: a notch up goes back a tenth of the window.
    chart->SetPaused(false);
    QWheelEvent up(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(chart.get(), &up);
    EXPECT_TRUE(chart->Paused());
    EXPECT_EQ(chart->ViewEnd(), newest + 60000 - 30000);

    // A drag to the right by a fifth of the plot's width goes back a fifth of the window.
    chart->SetPaused(false);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    const ChartFrame frame = chart->Frame();
    const int y = static_cast<int>(frame.plots[0].rect.center().y());
    const int x0 = static_cast<int>(frame.plots[0].rect.left()) + 50;
    const int dx = static_cast<int>(frame.plots[0].rect.width() / 5);
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x0, y));
    QTest::mouseMove(chart.get(), QPoint(x0 + dx, y));
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x0 + dx, y));
    EXPECT_TRUE(chart->Paused());
    EXPECT_NEAR(static_cast<double>(chart->ViewEnd()), static_cast<double>(newest + 60000 - 60000),
                300000.0 / frame.plots[0].rect.width() + 1);
}

class TrendChartRepaints : public TrendChartTest {
  protected:
    // Views every 5 ms for a second, far more than a tracker sends, each a sample 5 ms after the one before;
    // the count of repaints they brought.
    int PaintsOverASecond(ReadingTime span, qint64& elapsed) {
        chart->SetSpanMs(span);
        chart->SetSeries({{QStringLiteral("inputs.supply.v"), kMagenta}});
        chart->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        QTest::qWait(1100);
        const int before = chart->PaintCount();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            DecodedView view;
            view.Read(inputs::Readings().supplyVolts, 27.9, QString());
            store.Applied(view, time += 5);
            chart->DataChanged();
            QTest::qWait(5);
        }
        elapsed = clock.elapsed();
        QTest::qWait(150);
        return chart->PaintCount() - before;
    }
    ReadingTime time = kStart;
};

TEST_F(TrendChartRepaints, AtMostTenTimesASecond) {
    qint64 elapsed = 0;
    // A minute across 800 pixels: the data moves it a pixel every 75 ms.
    const int paints = PaintsOverASecond(60000, elapsed);
    EXPECT_GE(paints, 1) << "the new data was drawn";
    EXPECT_LE(paints, 1 + static_cast<int>((elapsed + 150) / TrendChart::kRepaintSpacingMs));
    // Nothing new: no repaint.
    const int idle = chart->PaintCount();
    QTest::qWait(300);
    EXPECT_EQ(chart->PaintCount(), idle);
}

TEST_F(TrendChartRepaints, LongWindowRepaintsForDataAboutOnceASecond) {
    qint64 elapsed = 0;
    // An hour across 800 pixels: a second of data moves it a fifth of a pixel.
    const int paints = PaintsOverASecond(kTrendHistoryMs, elapsed);
    EXPECT_LE(paints, 1 + static_cast<int>((elapsed + 150) / TrendChart::kDataRepaintSpacingMs));
    // Yet what shows, moving the mouse over it, follows at once.
    const int before = chart->PaintCount();
    QTest::mouseMove(chart.get(), QPoint(300, 200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart->PaintCount() > before; }, 600));
}

TEST_F(TrendChartTest, SaysWhatToDoWithNothingTicked) {
    const QImage image = Picture(*chart);
    EXPECT_TRUE(chart->Frame().series.empty());
    // Only the background and the hint's text: no plot frame is drawn.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += QColor(image.pixel(x, y)).lightness() < 200 ? 1 : 0;
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, 5000);
}

}  // namespace
