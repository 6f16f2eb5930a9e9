// A recording played back fills the chart with the same points as the live run that made it: the live
// window polls the simulated tracker with its trace on and the trend window collecting; the trace then
// runs through the program's own steps and decoders (as playback does) into a second store, at the
// recording's times.
#include <gtest/gtest.h>

#include <QDateTime>
#include <fstream>

#include "poll/poll_form_fixture.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"
#include "trends/trend_store.h"
#include "trends/trends.h"

namespace {

struct Point {
    ReadingTime time;
    double value;
};

std::vector<Point> Values(const TrendSeries& series) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < series.Size(); ++i) {
        if (!series.At(i).Gap()) points.push_back({series.At(i).time, series.At(i).value});
    }
    return points;
}

class TrendPlayback : public PollFormFixture {};

TEST_F(TrendPlayback, RecordingFillsTheChartWithTheLiveRunsPoints) {
    // From before the tracker is identified: the recording gives its hardware version too.
    const QString trace = dir.filePath(QStringLiteral("run.trace"));
    const ReadingTime origin = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(form->StartTrace(trace));
    WaitConnected();
    form->mTrends->trigger();
    TrendStore* live = form->Charts().Store();
    ASSERT_NE(live, nullptr);
    Select(true, true, true);
    StartPolling();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const TrendSeries* level = live->Find(QStringLiteral("lls.1.level"));
            const TrendSeries* speed = live->Find(QStringLiteral("can.engine_speed"));
            return level && level->Size() >= 3 && speed && speed->Size() >= 3;
        },
        20000));
    ASSERT_TRUE(StopPolling());

    std::ifstream in(trace.toStdString(), std::ios::binary);
    const SessionRead recording = ReadSession(in);
    ASSERT_TRUE(recording.errors.empty()) << recording.errors.front();
    TrendStore played;
    ReplayScreen screen(nullptr);
    screen.SetTimeOrigin(origin);
    screen.Listeners().Add(&played);
    Replay(recording.entries, screen);

    ASSERT_EQ(played.Series().size(), live->Series().size());
    std::size_t compared = 0;
    for (const auto& series : live->Series()) {
        const TrendSeries* replayed = played.Find(series->Key());
        ASSERT_NE(replayed, nullptr) << series->Key().toStdString();
        const std::vector<Point> a = Values(*series), b = Values(*replayed);
        ASSERT_EQ(a.size(), b.size()) << series->Key().toStdString();
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].value, b[i].value) << series->Key().toStdString() << " #" << i;
            // The recording's time is when the command went out, the live one when its reply was shown.
            EXPECT_NEAR(static_cast<double>(a[i].time), static_cast<double>(b[i].time), 1000.0)
                << series->Key().toStdString() << " #" << i;
        }
        compared += a.size();
    }
    EXPECT_GT(compared, 50u);
    for (const char* key : {"inputs.supply.v", "counters.1.total", "lls.2.level", "can.speed"})
        EXPECT_NE(played.Find(QString::fromLatin1(key)), nullptr) << key;

    // A playback opened or seeked empties the chart before it refills it.
    form->Charts().ResetHistory();
    for (const auto& series : live->Series()) EXPECT_EQ(series->Size(), 0u) << series->Key().toStdString();
    EXPECT_FALSE(live->Newest());
}

}  // namespace
