// Recording from the window: the menu's item, the file with its header, the state on the status line, a
// tracker plugged in again, a full disk, the window closing.
#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>

#include "device/driver_port.h"
#include "groups/inputs/inputs_names.h"
#include "recording/recorder.h"
#include "recording_fixture.h"
#include "support/recording_text.h"

namespace {

using RecordInWindow = RecordingFixture;

// Counts the recorded exchanges whose command text equals the given one exactly, so a command
// ending in "$" must be passed with its "$"; the count is narrowed to int for the comparisons
// below.
int Count(const std::vector<SessionEntry>& entries, const std::string& command) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const SessionEntry& e) { return e.command == command; }));
}

TEST_F(RecordInWindow, RecordsThePolledExchangesWithTheHeaderAndShowsItsState) {
    WaitConnected();
    Select(true);
    StartPolling();
    // Waiting for two INPUTS_TEST exchanges first means polling is already under way when
    // recording starts, so the file begins in the middle of live traffic.
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", 2));
    QAction* record = Feature().RecordAction();
    EXPECT_EQ(record->text(), QStringLiteral("Начать запись"));
    EXPECT_EQ(record->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    record->trigger();
    EXPECT_EQ(record->text(), QStringLiteral("Остановить запись"));
    QLabel* state = Feature().StateLabel();
    // Only the tens-of-seconds digit is fixed in "00:0", so the check holds for any elapsed time
    // under ten seconds.
    EXPECT_TRUE(state->text().startsWith(QStringLiteral("● Запись 00:0"))) << state->text().toStdString();
    EXPECT_EQ(state->palette().color(QPalette::WindowText), QColor(Qt::red));
    // After the log is cleared, the wait for three INPUTS_TEST exchanges counts only exchanges
    // made after the multiplier text is typed below.
    sim::ClearCommandLog(tracker);
    auto* multiplier = qobject_cast<QLineEdit*>(form->FindControl(inputs::kAin1Mult));
    ASSERT_NE(multiplier, nullptr);
    // The comma form "2,5" is expected back verbatim as the last event's text, so the recording
    // keeps the typed text as it was entered.
    multiplier->setText(QStringLiteral("2,5"));
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", 3));
    record->trigger();
    // Stopping the recording must leave polling running, empty the state label and report the
    // saved file on the status line.
    EXPECT_TRUE(Polling()) << "polling goes on";
    EXPECT_TRUE(state->text().isEmpty());
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Запись сохранена: "))) << Status().toStdString();

    const QStringList files = RecordingFiles();
    ASSERT_EQ(files.size(), 1);
    // The name is the tracker's serial, then the start date and time joined by underscores and
    // dashes, then the .orvtrace suffix. The expression is static, so it is built once.
    static const QRegularExpression name(
        QStringLiteral("^OV000001_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.orvtrace$"));
    EXPECT_TRUE(name.match(files.first()).hasMatch()) << files.first().toStdString();
    const QString path = QDir(folder).filePath(files.first());
    // Only the group and other read and write bits survive the mask, so the result equals empty
    // permissions only when nobody but the owner can read or write the file.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    std::vector<SessionEntry> entries;
    RecordingReader reader = ReadRecordingText(ReadAll(path), &entries);
    ASSERT_TRUE(reader.Error().empty()) << reader.Error();
    // The header's identity must carry the same serial, firmware and hardware texts the window
    // shows.
    EXPECT_EQ(reader.Header().identity.tracker, form->SerNum->text());
    EXPECT_EQ(reader.Header().identity.firmware, form->FVersion->text());
    EXPECT_EQ(reader.Header().identity.hardware, form->HVersion->text());
    EXPECT_EQ(reader.Header().identity.binding, QStringLiteral("d2xx"));
    // The start time in UTC milliseconds must lie within one minute of now, in either direction.
    EXPECT_LE(std::abs(reader.Header().startedUtc - QDateTime::currentMSecsSinceEpoch()), 60000);
    EXPECT_GE(Count(entries, "INPUTS_TEST"), 3);
    const std::vector<RecordingEvent> events = reader.TakeEvents();
    ASSERT_GE(events.size(), 3u);  // both multipliers at the start, then the one typed
    // The newest event is the edit made while recording: the kAin1Mult control with exactly the
    // typed text.
    EXPECT_EQ(events.back().control, inputs::kAin1Mult);
    EXPECT_EQ(events.back().text, QStringLiteral("2,5"));
    StopPolling();
}

// With the tracker unplugged, triggering the action shows one message box, starts nothing and
// leaves the folder without a file.
TEST_F(RecordInWindow, WithoutATrackerThereIsNothingToRecord) {
    sim::Unplug(tracker);
    Feature().RecordAction()->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Трекер не подключён: записывать нечего."));
    EXPECT_FALSE(Feature().Recording().Running());
    EXPECT_TRUE(RecordingFiles().isEmpty());
}

TEST_F(RecordInWindow, ATrackerPluggedInAgainGoesIntoTheSameFile) {
    WaitConnected();
    Feature().RecordAction()->trigger();
    ASSERT_TRUE(Feature().Recording().Running());
    sim::Unplug(tracker);
    // The poll button turning disabled shows the link was lost before the tracker is plugged back
    // in, so the reconnect really happens while recording.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->btnStartPoll->isEnabled(); }, 5000));
    sim::Plug(tracker);
    WaitConnected();
    EXPECT_TRUE(Feature().Recording().Running());
    Feature().RecordAction()->trigger();
    ASSERT_EQ(RecordingFiles().size(), 1);
    std::vector<SessionEntry> entries;
    RecordingReader reader =
        ReadRecordingText(ReadAll(QDir(folder).filePath(RecordingFiles().first())), &entries);
    ASSERT_TRUE(reader.Error().empty()) << reader.Error();
    const std::vector<RecordingEvent> events = reader.TakeEvents();
    // The first Link event in the file is the reconnect, and it must carry the tracker's serial.
    const auto link = std::find_if(events.begin(), events.end(), [](const RecordingEvent& e) {
        return e.kind == RecordingEvent::Kind::Link;
    });
    ASSERT_NE(link, events.end());
    EXPECT_EQ(link->identity.tracker, QStringLiteral("OV000001"));
    EXPECT_GE(Count(entries, "FL_READ_VERSION$"), 1) << "the new link's identification";
}

TEST_F(RecordInWindow, AFullDiskStopsTheRecordingWithAMessageAndNotThePolling) {
    WaitConnected();
    Select(true);
    StartPolling();
    Feature().RecordAction()->trigger();
    ASSERT_TRUE(Feature().Recording().Running());
    // Making the writes fail must make the recorder stop itself within five seconds, with one
    // message box, a red status and the action's start text restored.
    form->Device().Port().Recording().FailWritesForTest();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Feature().Recording().Running(); }, 5000));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Запись остановлена: не удалось записать файл")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(StatusColour(), QColor(Qt::red));
    EXPECT_EQ(Feature().RecordAction()->text(), QStringLiteral("Начать запись"));
    // Two fresh INPUTS_TEST exchanges after the log is cleared prove that polling outlived the
    // failed recording.
    sim::ClearCommandLog(tracker);
    EXPECT_TRUE(WaitForCommand("INPUTS_TEST", 2)) << "polling goes on";
    EXPECT_TRUE(Polling());
    StopPolling();
}

TEST_F(RecordInWindow, ClosingTheWindowEndsTheFileAfterTheGoodbye) {
    WaitConnected();
    Select(true);
    StartPolling();
    Feature().RecordAction()->trigger();
    ASSERT_TRUE(WaitForCommand("INPUTS_TEST", 2));
    // Closing the window must finish the file only after polling's final STOP_CONTROL exchange has
    // been written, so that exchange is the last entry.
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 5000));
    ASSERT_EQ(RecordingFiles().size(), 1);
    std::vector<SessionEntry> entries;
    ReadRecordingText(ReadAll(QDir(folder).filePath(RecordingFiles().first())), &entries);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().command, "STOP_CONTROL");
    EXPECT_FALSE(Feature().Recording().Running());
}

TEST_F(RecordInWindow, RecordingAndPlaybackNeverRunAtOnce) {
    WaitConnected();
    Feature().RecordAction()->trigger();
    ASSERT_TRUE(Feature().Recording().Running());
    // The file is built from a golden session with a header in front, so it can be opened without
    // the tracker.
    const QString recording = RecordingOf("inputs_counters.session", QStringLiteral("a.orvtrace"));
    EXPECT_FALSE(Feature().OpenRecording(recording));
    EXPECT_FALSE(Playback().Running());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Во время записи воспроизводить нельзя: сначала остановите запись."));
    // Once recording stops, the same file opens, and the record action stays disabled until
    // playback is closed.
    Feature().RecordAction()->trigger();
    ASSERT_TRUE(Feature().OpenRecording(recording));
    EXPECT_FALSE(Feature().RecordAction()->isEnabled());
    Feature().ClosePlayback();
    EXPECT_TRUE(Feature().RecordAction()->isEnabled());
}

// StateText takes milliseconds and bytes. 65999 ms truncates to 65 s and shows 01:05, while 1025
// bytes rounds up to 2 КБ. 3600000 ms shows 60:00, because minutes do not roll over into hours,
// and 1572864 bytes shows 1.5 МБ.
TEST(RecorderState, ElapsedTimeAndSize) {
    EXPECT_EQ(Recorder::StateText(0, 0), QStringLiteral("● Запись 00:00, 0 КБ"));
    EXPECT_EQ(Recorder::StateText(65999, 1025), QStringLiteral("● Запись 01:05, 2 КБ"));
    EXPECT_EQ(Recorder::StateText(3600000, 3 * 1024 * 1024 / 2), QStringLiteral("● Запись 60:00, 1.5 МБ"));
}

}  // namespace
