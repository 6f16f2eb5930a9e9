// The trend window in the language in use: made at first use in English it is English throughout, its list,
// legend, cursor and CSV say the readings' names and units in English (a name with a comma of its own too),
// and at a change of language everything comes back in the other one.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "base/decoded_view.h"
#include "base/phrase.h"
#include "groups/all/all_groups.h"
#include "groups/counters/counters_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "support/table_translator.h"
#include "trends/chart_frame.h"
#include "trends/trend_chart.h"
#include "trends/trend_store.h"
#include "trends/trend_window.h"
#include "ui/shown_text.h"

namespace {

// Every sample is fed at this clock plus an offset, so the cursor can be asked at kStart + 2000,
// the third of the five samples Feed gives.
constexpr ReadingTime kStart = 1765872000000;

// The groups mark their readings' names and units; the ones used here are marked here as well, so that
// this test does not lean on how they are made.
void MarkTheGroupsTexts() {
    // The Russian texts marked here are the same source texts that English() maps, so the
    // readings' names and units have English forms while that translator lives.
    Phrase("inputs", "Напряжение питания");
    Phrase("inputs", "В");
    Phrase("counters", "Счётчик %1, частота");
    Phrase("counters", "Гц");
}

// The returned translator holds a Russian-to-English table; a test keeps it alive for as long as
// English is wanted and resets it to fall back to the Russian source texts; "%1 мин" keeps its
// placeholder, so the span shows "5 min".
std::unique_ptr<TableTranslator> English() {
    return std::make_unique<TableTranslator>(std::initializer_list<std::pair<const char*, const char*>>{
        {"Графики", "Trends"},
        {"Пауза", "Pause"},
        {"Сохранить PNG", "Save PNG"},
        {"Сохранить CSV", "Save CSV"},
        {"%1 мин", "%1 min"},
        {"Время", "Time"},
        {"Не удалось сохранить файл %1", "Could not save the file %1"},
        {"Напряжение питания", "Supply voltage"},
        {"В", "V"},
        {"Счётчик %1, частота", "Counter %1, frequency"},
        {"Гц", "Hz"},
    });
}

// Each test gets its own store, window and temporary folder; Make must come before Feed, because
// Feed ticks through the window and the store's change handler calls into it.
class TrendLanguage : public ::testing::Test {
  protected:
    void SetUp() override {
        // Marked before any window is made, so the texts are there when Make builds the list.
        MarkTheGroupsTexts();
        // The CSV saves go into this folder, and the failing save uses a path under it.
        ASSERT_TRUE(dir.isValid());
    }

    void Make() {
        // The last argument hands each tab name back unchanged.
        window = std::make_unique<TrendWindow>(store, AllReadings(), [](const QString& tab) { return tab; });
        // Set before Feed, so each sample the store takes is passed on to the window.
        store.SetChangeHandler([this] { window->StoreChanged(); });
        // No dialog opens: the chooser records its caption, which must be in the language in use,
        // and answers with whatever chosen holds at that moment.
        window->SetFileChooserForTest(
            [this](QWidget*, const QString& caption, const QString&, const QString&) {
                captions << caption;
                return chosen;
            });
        // Messages are collected instead of shown; the failing save expects exactly one.
        window->SetProblemBoxForTest([this](const QString& text) { problems << text; });
    }

    void Feed() {
        // Five samples one second apart; the counter is read at index 1, and its rows say "Counter
        // 1".
        for (ReadingTime t = 0; t <= 4000; t += 1000) {
            DecodedView view;
            view.Read(inputs::Readings().supplyVolts, 0, 27.95, QString());
            view.Read(counters::Readings().frequency, 1, 12.5, QString());
            store.Applied(view, kStart + t);
        }
        // The legend is checked in this order, supply first and counter second.
        window->SetTicked({QStringLiteral("inputs.supply.v"), QStringLiteral("counters.1.freq")});
    }

    // What the main window does at a change of language: every window's texts anew, then the events.
    void LanguageChanged() {
        // Texts are applied anew first; processing events twice lets work queued during the first
        // round also run before the checks.
        ShowAllTexts(window.get());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The row is found by its reading's key, and column 0 holds its name with unit.
    QString ItemText(const char* key) const { return window->ItemOf(QString::fromLatin1(key))->text(0); }
    QPushButton* Button(const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString SpanText() const {
        return window->findChild<QComboBox*>(QStringLiteral("cbTrendSpan"))->currentText();
    }
    // Each save is numbered by the captions so far, so it never reads an older file: the first
    // save writes chart-0.csv, the failing save adds a caption, and the Russian save then writes
    // chart-2.csv.
    QByteArray SavedCsvHeader() {
        chosen = dir.filePath(QStringLiteral("chart-%1.csv").arg(captions.size()));
        Button("btnTrendSaveCsv")->click();
        QFile file(chosen);
        // If the file cannot be opened, this gives an empty array and the comparison fails; the
        // first line keeps its "\r\n", which the expected headers include.
        return file.open(QIODevice::ReadOnly) ? file.readLine() : QByteArray();
    }

    TrendStore store;
    std::unique_ptr<TrendWindow> window;
    QTemporaryDir dir;
    QString chosen;
    QStringList captions;
    QStringList problems;
};

TEST_F(TrendLanguage, MadeInEnglishItIsEnglishAndComesBackRussian) {
    auto english = English();
    Make();
    Feed();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trends"));
    EXPECT_EQ(Button("btnTrendPause")->text(), QStringLiteral("Pause"));
    // The button keeps its untranslated text, so a later change of language can translate it
    // again.
    EXPECT_EQ(SourceText(Button("btnTrendPause")), QStringLiteral("Пауза"));
    EXPECT_EQ(Button("btnTrendSaveCsv")->text(), QStringLiteral("Save CSV"));
    EXPECT_EQ(SpanText(), QStringLiteral("5 min"));
    // Name and unit are joined by ", ".
    EXPECT_EQ(ItemText("inputs.supply.v"), QStringLiteral("Supply voltage, V"));
    EXPECT_EQ(ItemText("counters.1.freq"), QStringLiteral("Counter 1, frequency, Hz"));

    const ChartFrame frame = window->Chart()->Frame();
    ASSERT_EQ(frame.legend.size(), 2u);
    EXPECT_EQ(frame.legend[0].text, QStringLiteral("Supply voltage, V"));
    EXPECT_EQ(frame.legend[1].text, QStringLiteral("Counter 1, frequency, Hz"));
    // Three lines come back, one ahead of the two series' lines.
    const QStringList readout = CursorReadout(frame, kStart + 2000);
    ASSERT_EQ(readout.size(), 3);
    EXPECT_EQ(readout[1], QStringLiteral("Supply voltage: 27.95 V"));
    EXPECT_EQ(readout[2], QStringLiteral("Counter 1, frequency: 12.5 Hz"));
    // The legend and readout use the translated unit, but the plot keeps the unit as declared.
    EXPECT_EQ(frame.plots[0].leftUnit, QStringLiteral("В")) << "the plan keeps the declared unit";

    // Each name holds a comma of its own, so each is quoted; the header starts with the translated
    // "Time", and the line ends with CRLF.
    EXPECT_EQ(SavedCsvHeader(), QByteArray("Time,\"Supply voltage, V\",\"Counter 1, frequency, Hz\"\r\n"));
    EXPECT_EQ(captions.last(), QStringLiteral("Save CSV"));
    // A folder that does not exist makes this save fail.
    chosen = dir.filePath(QStringLiteral("no/such/folder/chart.csv"));
    Button("btnTrendSaveCsv")->click();
    ASSERT_EQ(problems.size(), 1);
    // The translated text has its %1 filled with the chosen path.
    EXPECT_EQ(problems[0], QStringLiteral("Could not save the file %1").arg(chosen));

    // With the translator gone, texts fall back to their Russian sources once they are shown anew.
    english.reset();
    LanguageChanged();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Графики"));
    EXPECT_EQ(Button("btnTrendPause")->text(), QStringLiteral("Пауза"));
    EXPECT_EQ(SpanText(), QStringLiteral("5 мин"));
    EXPECT_EQ(ItemText("inputs.supply.v"), QStringLiteral("Напряжение питания, В"));
    EXPECT_EQ(ItemText("counters.1.freq"), QStringLiteral("Счётчик 1, частота, Гц"));
    EXPECT_EQ(window->Chart()->Frame().legend[1].text, QStringLiteral("Счётчик 1, частота, Гц"));
    EXPECT_EQ(SavedCsvHeader(), QByteArray("Время,\"Напряжение питания, В\",\"Счётчик 1, частота, Гц\"\r\n"));
}

TEST_F(TrendLanguage, MadeInRussianItTurnsEnglishAtAChangeOfLanguage) {
    Make();
    Feed();
    EXPECT_EQ(ItemText("counters.1.freq"), QStringLiteral("Счётчик 1, частота, Гц"));
    // The translator comes in after the window is made; nothing changes until LanguageChanged.
    auto english = English();
    LanguageChanged();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trends"));
    EXPECT_EQ(SpanText(), QStringLiteral("5 min"));
    EXPECT_EQ(ItemText("inputs.supply.v"), QStringLiteral("Supply voltage, V"));
    EXPECT_EQ(ItemText("counters.1.freq"), QStringLiteral("Counter 1, frequency, Hz"));
    // Ticking still goes by the reading, not by what its row says.
    window->ItemOf(QStringLiteral("counters.1.freq"))->setCheckState(0, Qt::Unchecked);
    // Ticked lists keys, not the text shown in the rows.
    EXPECT_EQ(window->Ticked(), QStringList{QStringLiteral("inputs.supply.v")});
}

}  // namespace
