// Playing a recording in the window: polling stops, the window shows the recording through the live
// display, a seek shows the same picture as playing up to there, closing gives the tracker back, and a bad
// file is refused with its name and line.
#include <QComboBox>
#include <QMimeData>
#include <QSlider>
#include <QUrl>

#include "base/reading_listener.h"
#include "recording_fixture.h"
#include "trends/trend_store.h"
#include "trends/trends.h"

namespace {

using PlaybackWindow = RecordingFixture;

// Keeps the times listeners are given.
class TimeKeeper : public ReadingListener {
  public:
    // Keeps a time only when the view carries readings, so the times below can be compared with
    // the recording's origin and duration.
    void Applied(const DecodedView& view, ReadingTime time) override {
        if (!view.readings.empty()) times.push_back(time);
    }
    // Appended in call order; tests clear it between phases so that one seek or one playing can be
    // looked at alone.
    std::vector<ReadingTime> times;
};

TEST_F(PlaybackWindow, OpeningStopsPollingAndShowsThePlaybackState) {
    WaitConnected();
    Select(true);
    StartPolling();
    const QString title = form->windowTitle();
    const QString path = RecordingOf("inputs_counters.session", QStringLiteral("ic.orvtrace"));
    ASSERT_TRUE(Feature().OpenRecording(path));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Playback().Running(); }, 5000));
    EXPECT_FALSE(Polling());
    const QString note = QStringLiteral("Воспроизведение: ic.orvtrace");
    EXPECT_EQ(form->windowTitle(), title + QStringLiteral(" — ") + note);
    EXPECT_EQ(Feature().StateLabel()->text(), note);
    EXPECT_EQ(Feature().StateLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Taken while the playback bar is shown, so that closing can be checked to shrink the window
    // back.
    const int height = form->height();
    EXPECT_FALSE(form->gbPollSettings->isEnabled());
    EXPECT_FALSE(form->btnStartPoll->isEnabled());
    EXPECT_FALSE(form->cbAutoStartPoll->isEnabled());
    EXPECT_TRUE(Feature().Bar().isVisible());
    // OV777777 is the recording's tracker; the simulator's own OV000001 comes back only after
    // closing.
    EXPECT_EQ(form->SerNum->text(), QStringLiteral("OV777777"));
    // The device check is paused: a device change finds the window as it is.
    form->OnDeviceChange();
    EXPECT_EQ(Feature().StateLabel()->text(), note);
    EXPECT_EQ(form->SerNum->text(), QStringLiteral("OV777777"));
    // With the log cleared first, any command seen during the next 300 ms was sent while playing.
    sim::ClearCommandLog(tracker);
    QTest::qWait(300);
    EXPECT_TRUE(Commands().empty()) << "nothing goes to the tracker";

    Feature().ClosePlayback();
    EXPECT_FALSE(Playback().Running());
    EXPECT_FALSE(Feature().Bar().isVisible());
    EXPECT_LT(form->height(), height) << "the room the bar took is given back";
    EXPECT_TRUE(Feature().StateLabel()->text().isEmpty());
    EXPECT_EQ(form->windowTitle(), title);
    // Waited for, not checked at once: the live tracker's state comes back through the event loop
    // after closing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->btnStartPoll->isEnabled(); }, 5000));
    EXPECT_EQ(form->SerNum->text(), QStringLiteral("OV000001"));
    EXPECT_EQ(Status(), QStringLiteral("Устройство подключено"));
    EXPECT_TRUE(form->gbPollSettings->isEnabled());
}

TEST_F(PlaybackWindow, PlayedThroughTheWindowShowsWhatTheReplayShows) {
    WaitConnected();
    for (const char* session :
         {"inputs_counters.session", "lls_onewire.session", "gps.session", "can_vehicle.session"}) {
        const QString path = RecordingOf(session, QString::fromLatin1(session) + QStringLiteral(".orvtrace"));
        ASSERT_TRUE(Feature().OpenRecording(path)) << session;
        Feature().Bar().SpeedBox()->setCurrentIndex(4);  // as fast as possible
        ASSERT_TRUE(WaitPlayedThrough()) << session;
        // Played through means the position has reached the duration exactly.
        EXPECT_EQ(Playback().Position(), Playback().Duration());
        const auto replayed = Replayed(path);
        // An empty list means the window's picture equals the replay of the same file.
        EXPECT_EQ(Differences(*replayed), std::vector<std::string>()) << session;
        // At the end both sides of the clock show the duration, each formatted by the same
        // ClockText.
        EXPECT_EQ(Feature().Bar().TimeLabel()->text(),
                  PlaybackBar::ClockText(qint64(Playback().Duration())) + QStringLiteral(" / ") +
                      PlaybackBar::ClockText(qint64(Playback().Duration())));
    }
    Feature().ClosePlayback();
}

TEST_F(PlaybackWindow, ASeekShowsWhatPlayingUpToThereShows) {
    const QString path = RecordingOf("lls_onewire.session", QStringLiteral("lo.orvtrace"));
    ASSERT_TRUE(Feature().OpenRecording(path));
    // Paused first, so each seek's position stays put while it is compared.
    Playback().Pause();
    const std::uint64_t end = Playback().Duration();
    // Forward, forward, back, to the end and back to the start.
    for (const std::uint64_t at : {end / 3, end / 2, end / 4, end, std::uint64_t{0}, end * 3 / 4}) {
        Playback().Seek(at);
        EXPECT_EQ(Playback().Position(), at);
        // Replayed(path, at) plays the file only up to at, so the seek must give the same picture
        // as playing there.
        EXPECT_EQ(Differences(*Replayed(path, at)), std::vector<std::string>()) << "at " << at;
    }
    Feature().ClosePlayback();
}

TEST_F(PlaybackWindow, ListenersGetTheRecordingsTimeAndASeekHandsOverWhatItPassed) {
    const QString path = RecordingOf("inputs_counters.session", QStringLiteral("t.orvtrace"));
    TimeKeeper live;
    TimeKeeper skipped;
    form->Display().Listeners().Add(&live);
    Playback().SkippedReadings().Add(&skipped);
    std::vector<bool> seekStarts;
    // The flag tells whether a seek replays from the start. The seek to the end goes forward
    // (false) and the seek back to 0 starts over (true).
    QObject::connect(&Playback(), &PlaybackController::seekStarting,
                     [&](bool fromStart) { seekStarts.push_back(fromStart); });
    ASSERT_TRUE(Feature().OpenRecording(path));
    Playback().Pause();
    Playback().Seek(Playback().Duration());
    // The recording's start time in ms; every skipped reading must fall between it and origin plus
    // the duration.
    const ReadingTime origin = 1767323045000;
    ASSERT_FALSE(skipped.times.empty());
    EXPECT_GE(skipped.times.front(), origin);
    EXPECT_LE(skipped.times.back(), origin + static_cast<ReadingTime>(Playback().Duration()));
    // Cleared so that the next check sees only what the seek back to 0 hands over.
    skipped.times.clear();
    Playback().Seek(0);
    EXPECT_EQ(seekStarts, (std::vector<bool>{false, true}));
    // From the start again: only the identification's reset stands at 0.
    EXPECT_EQ(skipped.times, std::vector<ReadingTime>{origin});
    EXPECT_TRUE(live.times.empty()) << "a seek shows its picture without views";
    Feature().Bar().SpeedBox()->setCurrentIndex(4);
    // Playing at full speed after the seek is what finally reaches the live listeners.
    Playback().Play();
    ASSERT_TRUE(WaitPlayedThrough());
    ASSERT_FALSE(live.times.empty());
    EXPECT_EQ(live.times.front(), origin + 100) << "the greeting's reset, 100 ms into the recording";
    Feature().ClosePlayback();
    // Both keepers are locals of this test, so they are removed before it returns and nothing
    // calls them afterwards.
    form->Display().Listeners().Remove(&live);
    Playback().SkippedReadings().Remove(&skipped);
}

TEST_F(PlaybackWindow, TheRecordedPaceIsKept) {
    // Two replies 600 ms apart: at 1× the second is shown no sooner than that after the first.
    RecordingHeader header;
    header.identity.tracker = QStringLiteral("OV1");
    // Each line reads "ms COMMAND -> reply". The replies at 100 and 700 ms are 600 ms apart, so at
    // 1× they should be shown about 600 ms apart.
    const std::string text = HeaderText(header) +
                             "0 START_TEST -> TEST_STARTED\n"
                             "100 INPUTS_TEST -> INPUTS_STATE:1,0,0,0,0,0,0,0,100,200,300,400;\n"
                             "700 INPUTS_TEST -> INPUTS_STATE:0,0,0,0,0,0,0,0,100,200,300,400;\n";
    const QString path = dir.filePath(QStringLiteral("pace.orvtrace"));
    WriteFile(path, text);
    TimeKeeper live;
    form->Display().Listeners().Add(&live);
    QElapsedTimer wall;
    wall.start();
    ASSERT_TRUE(Feature().OpenRecording(path));
    // The greeting's reset, then the two replies.
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.times.size() >= 2; }, 5000));
    const qint64 first = wall.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.times.size() >= 3; }, 5000));
    // 450 ms, short of the recorded 600, leaves room for timer slack, while a player that ignores
    // the pace would show both replies at once.
    EXPECT_GE(wall.elapsed() - first, 450);
    form->Display().Listeners().Remove(&live);
    Feature().ClosePlayback();
}

TEST_F(PlaybackWindow, ADroppedFileIsPlayed) {
    const QString path = RecordingOf("gps.session", QStringLiteral("drop.orvtrace"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The drag must be accepted before the drop counts. Events are sent directly, so playback has
    // already started when sendEvent returns.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);
    EXPECT_TRUE(Playback().Running());
    // The name is the file's base name, without its directory.
    EXPECT_EQ(Playback().FileName(), QStringLiteral("drop.orvtrace"));
    Feature().ClosePlayback();
}

TEST_F(PlaybackWindow, BadRecordingsAreRefusedWithTheFileAndTheLine) {
    WaitConnected();
    Select(true);
    StartPolling();
    const std::string good = ReadAll(RecordingOf("inputs_counters.session", QStringLiteral("good.orvtrace")));
    RecordingHeader noId;
    struct Case {
        const char* name;
        std::string text;  // the file's content; none for the cases made otherwise
        QString problem;
    };
    // The file is cut five characters into the first inputs exchange, so its last line is not an
    // exchange.
    const std::size_t cut = good.find("INPUTS_TEST -> INPUTS_STATE") + 5;
    // The number of the line after the last newline. Text with 10 newlines has its broken line at
    // 11.
    const auto lineAfter = [](const std::string& text) {
        return QString::number(std::count(text.begin(), text.end(), '\n') + 1);
    };
    const Case cases[] = {
        {"truncated.orvtrace", good.substr(0, cut),
         QStringLiteral("строка ") + lineAfter(good.substr(0, cut)) +
             QStringLiteral(": не обмен с трекером")},
        {"garbled.orvtrace", good + "12 INPUTS\x01TEST -> x\n",
         QStringLiteral("строка ") + lineAfter(good) + QStringLiteral(": не обмен с трекером")},
        {"long.orvtrace", good + "13 A -> " + std::string(kMaxSessionLine, 'a') + "\n",
         QStringLiteral("строка ") + lineAfter(good) + QStringLiteral(": строка длиннее 1 МБ")},
        {"version.orvtrace", "# orvantrix-recording 3\n1 A -> a\n",
         QStringLiteral("строка 1: неизвестная версия формата записи (3)")},
        {"noid.orvtrace", HeaderText(noId) + "1 A -> a\n",
         QStringLiteral("строка 8: в заголовке нет номера трекера")},
        {"picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20),
         QStringLiteral("строка 1: не обмен с трекером")},
        {"empty.orvtrace", "", QStringLiteral("в файле нет ни одного обмена с трекером")},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteFile(path, c.text);
        // Cleared for each case, so that each case must raise exactly one box of its own.
        boxes.clear();
        EXPECT_FALSE(Feature().OpenRecording(path)) << c.name;
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Запись «") + path +
                                             QStringLiteral("» не открыта: ") + c.problem))
            << c.name << ": " << boxes[0].text.toStdString() << " / " << c.problem.toStdString();
        EXPECT_FALSE(Playback().Running()) << c.name;
        // A refused file leaves live polling as it was.
        EXPECT_TRUE(Polling()) << c.name << ": the live tracker stays";
    }
    struct Special {
        QString path;
        QString problem;
    };
    const QString big = dir.filePath(QStringLiteral("big.orvtrace"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{2} << 30));  // sparse: 2 GB without the disk
    }
    // /dev/zero never ends its first line, so it fails on line length rather than on size. The
    // directory and the missing file fail before any line is read.
    const Special specials[] = {
        {dir.path(), QStringLiteral("это папка, а не запись")},
        {big, QStringLiteral("файл больше 1 ГБ")},
        {QStringLiteral("/dev/zero"), QStringLiteral("строка 1: строка длиннее 1 МБ")},
        {dir.filePath(QStringLiteral("missing.orvtrace")), QStringLiteral("файла нет")},
    };
    for (const Special& s : specials) {
        boxes.clear();
        EXPECT_FALSE(Feature().OpenRecording(s.path)) << s.path.toStdString();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("» не открыта: ") + s.problem))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(s.path)) << boxes[0].text.toStdString();
    }
    // After a run of refusals the window is still live and still polling.
    EXPECT_TRUE(form->Live());
    EXPECT_TRUE(Polling());
    StopPolling();
}

// The chart and the check report follow the recording while it plays: the live tracker's points are
// dropped when it opens, a seek back keeps the views it passed over, the report names the file, and closing
// gives the chart back to the live tracker empty.
TEST_F(PlaybackWindow, TheChartAndTheReportFollowTheRecordingNotTheLiveTracker) {
    WaitConnected();
    Select(true);
    StartPolling();
    form->Charts().Open();
    TrendStore* store = form->Charts().Store();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([store] { return store->Newest().has_value(); }, 5000));
    // The newest live time is the dividing mark: every point of the recording should be older than
    // it.
    const ReadingTime live = *store->Newest();
    EXPECT_EQ(form->PlaybackFile(), std::nullopt);

    const QString path = RecordingOf("inputs_counters.session", QStringLiteral("ic.orvtrace"));
    ASSERT_TRUE(Feature().OpenRecording(path));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Playback().Running(); }, 5000));
    EXPECT_EQ(form->PlaybackFile(), std::optional<QString>(QStringLiteral("ic.orvtrace")));
    Feature().Bar().SpeedBox()->setCurrentIndex(4);  // as fast as possible
    ASSERT_TRUE(WaitPlayedThrough());
    ASSERT_TRUE(store->Oldest().has_value());
    EXPECT_LT(*store->Newest(), live) << "only the recording's own, older times are kept";

    Playback().Pause();
    // A seek back to the middle must keep the points already passed rather than empty the store.
    Playback().Seek(Playback().Duration() / 2);
    ASSERT_TRUE(store->Newest().has_value()) << "the views the seek passed over are kept";
    EXPECT_LT(*store->Newest(), live);

    Feature().ClosePlayback();
    EXPECT_EQ(form->PlaybackFile(), std::nullopt);
    // After closing, the store may be empty or hold only live times; only a point older than the
    // mark fails.
    EXPECT_FALSE(store->Newest().has_value() && *store->Newest() < live)
        << "no point of the recording stays on the live chart";
    StopPolling();
}

// 61999 ms shows 01:01, so seconds are truncated, not rounded. Minutes do not roll into hours
// (3600000 shows 60:00), and a negative time shows as 00:00.
TEST(PlaybackClock, MinutesAndSeconds) {
    EXPECT_EQ(PlaybackBar::ClockText(0), QStringLiteral("00:00"));
    EXPECT_EQ(PlaybackBar::ClockText(61999), QStringLiteral("01:01"));
    EXPECT_EQ(PlaybackBar::ClockText(3600000), QStringLiteral("60:00"));
    EXPECT_EQ(PlaybackBar::ClockText(-5), QStringLiteral("00:00"));
}

}  // namespace
