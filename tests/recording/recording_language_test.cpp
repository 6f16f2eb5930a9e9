// Recordings in the language in use: the menu's items, the state on the status line, the playback bar and
// the messages about a recording that cannot be played come out in English and back in Russian, while what
// the window reads back stays the Russian.
#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "recording_fixture.h"
#include "support/table_translator.h"
#include "ui/shown_text.h"

namespace {

using RecordingLanguage = RecordingFixture;

std::unique_ptr<TableTranslator> English() {
    return std::make_unique<TableTranslator>(std::initializer_list<std::pair<const char*, const char*>>{
        {"Начать запись", "Start recording"},
        {"Остановить запись", "Stop recording"},
        {"● Запись %1:%2, %3", "● Recording %1:%2, %3"},
        {"%1 КБ", "%1 KB"},
        {"Воспроизведение: %1", "Playback: %1"},
        {"Пауза", "Pause"},
        {"Воспроизвести", "Play"},
        {"Закрыть запись", "Close recording"},
        {"Максимально быстро", "As fast as possible"},
        {"Запись «%1» не открыта: %2", "Recording \"%1\" was not opened: %2"},
        {"строка %1: %2", "line %1: %2"},
        {"неизвестная версия формата записи (%1)", "unknown recording format version (%1)"},
        {"это папка, а не запись", "it is a folder, not a recording"},
    });
}

TEST_F(RecordingLanguage, RecordingAndPlayingSpeakTheLanguageInUse) {
    WaitConnected();
    auto english = English();
    ShowAllTexts(form.get());  // as the window does at a change of language
    QAction* record = Feature().RecordAction();
    EXPECT_EQ(record->text(), QStringLiteral("Start recording"));
    record->trigger();
    EXPECT_EQ(record->text(), QStringLiteral("Stop recording"));
    QLabel* state = Feature().StateLabel();
    EXPECT_TRUE(state->text().startsWith(QStringLiteral("● Recording 00:0"))) << state->text().toStdString();
    EXPECT_TRUE(state->text().endsWith(QStringLiteral(" KB"))) << state->text().toStdString();
    EXPECT_TRUE(SourceText(state).startsWith(QStringLiteral("● Запись 00:0")));
    record->trigger();
    EXPECT_EQ(record->text(), QStringLiteral("Start recording"));
    EXPECT_TRUE(state->text().isEmpty());

    const QString path = RecordingOf("inputs_counters.session", QStringLiteral("ic.orvtrace"));
    ASSERT_TRUE(Feature().OpenRecording(path));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Playback().Running(); }, 5000));
    EXPECT_EQ(state->text(), QStringLiteral("Playback: ic.orvtrace"));
    PlaybackBar& bar = Feature().Bar();
    EXPECT_EQ(bar.PlayButton()->text(), QStringLiteral("Pause"));
    EXPECT_EQ(SourceText(bar.PlayButton()), QStringLiteral("Пауза"));
    EXPECT_EQ(bar.CloseButton()->text(), QStringLiteral("Close recording"));
    EXPECT_EQ(bar.SpeedBox()->itemText(4), QStringLiteral("As fast as possible"));
    bar.SpeedBox()->setCurrentIndex(4);
    ASSERT_TRUE(WaitPlayedThrough());
    EXPECT_EQ(bar.PlayButton()->text(), QStringLiteral("Play"));

    english.reset();
    ShowAllTexts(form.get());
    EXPECT_EQ(record->text(), QStringLiteral("Начать запись"));
    EXPECT_EQ(state->text(), QStringLiteral("Воспроизведение: ic.orvtrace"));
    EXPECT_EQ(bar.PlayButton()->text(), QStringLiteral("Воспроизвести"));
    EXPECT_EQ(bar.CloseButton()->text(), QStringLiteral("Закрыть запись"));
    EXPECT_EQ(bar.SpeedBox()->itemText(4), QStringLiteral("Максимально быстро"));
    EXPECT_EQ(bar.SpeedBox()->itemData(4).toInt(), 0);
    Feature().ClosePlayback();
    EXPECT_TRUE(state->text().isEmpty());
}

// A message is made of several marked texts, each put into English in its place; the file's name and the
// line's number stay.
TEST_F(RecordingLanguage, ARecordingThatCannotBePlayedIsRefusedInEnglish) {
    const QString version = dir.filePath(QStringLiteral("version.orvtrace"));
    WriteFile(version, "# orvantrix-recording 3\n1 A -> a\n");
    const auto english = English();
    boxes.clear();
    EXPECT_FALSE(Feature().OpenRecording(version));
    EXPECT_FALSE(Feature().OpenRecording(dir.path()));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Recording \"%1\" was not opened: line 1: unknown recording format "
                             "version (3)")
                  .arg(version));
    EXPECT_EQ(
        boxes[1].text,
        QStringLiteral("Recording \"%1\" was not opened: it is a folder, not a recording").arg(dir.path()));
}

}  // namespace
