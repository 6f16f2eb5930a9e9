// Recorded live with every group polled and faults injected, played back in the same window: at each of ten
// moments a seek shows the texts every named control showed live then, and after playing through, the last
// row of every CSV file holds what the window shows.
#include <QCheckBox>
#include <QComboBox>
#include <QThread>

#include "groups/all/all_groups.h"
#include "recording_fixture.h"
#include "replay/csv_export.h"
#include "shown_controls.h"

namespace {

using RecordThenPlay = RecordingFixture;

// Takes the window's picture at some of the views it applies, with the recording's time of that moment.
class Moments : public ReadingListener {
  public:
    Moments(TMainForm& form, int every) : form_(form), every_(every) {}
    void Applied(const DecodedView&, ReadingTime) override {
        if (++views_ % every_ != 0 || taken.size() >= 10) return;
        ByteTrace& recording = form_.Device().Port().Recording();
        taken.push_back({recording.Stamp(form_.Device().Port().clock().Now()), ShownControls(form_)});
        // The next exchange is stamped after this moment, not within its millisecond.
        QThread::msleep(2);
    }
    struct Moment {
        std::uint32_t ms;
        std::map<QString, QString> shown;
    };
    std::vector<Moment> taken;

  private:
    TMainForm& form_;
    int every_;
    int views_ = 0;
};

QStringList CsvRow(const QString& line) {
    // The writer's own fields: quoted only where a comma, a quote or a line break stands.
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

TEST_F(RecordThenPlay, SeeksShowWhatTheLiveWindowShowedAndTheCsvEndsAsTheWindow) {
    WaitConnected();
    Feature().RecordAction()->trigger();
    ASSERT_TRUE(Feature().Recording().Running());
    Moments moments(*form, 12);
    form->Display().Listeners().Add(&moments);
    Select(true, true, true, true, true);
    StartPolling();
    ASSERT_TRUE(WaitForCommand("GPS_CONTROL", 2, 10000));
    sim::TouchIButton(tracker, 0x0A1B2C3D4E5FULL);
    for (const auto& [kind, command] : {std::pair{sim::FaultKind::Garble, "COUNTERS_TEST"},
                                        std::pair{sim::FaultKind::Silence, "GPS_CONTROL"},
                                        std::pair{sim::FaultKind::Truncate, "INPUTS_TEST"}}) {
        sim::Fault fault;
        fault.kind = kind;
        fault.command = command;
        fault.bytes = 20;
        sim::InjectFault(tracker, fault);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return moments.taken.size() >= 10; }, 30000));
    ASSERT_TRUE(StopPolling());
    form->Display().Listeners().Remove(&moments);
    Feature().RecordAction()->trigger();
    ASSERT_EQ(RecordingFiles().size(), 1);
    const QString path = QDir(folder).filePath(RecordingFiles().first());

    ASSERT_TRUE(Feature().OpenRecording(path));
    Playback().Pause();
    for (const auto& moment : moments.taken) {
        Playback().Seek(moment.ms);
        EXPECT_EQ(ChangedControls(moment.shown, ShownControls(*form)), std::vector<std::string>())
            << "at " << moment.ms;
    }

    Playback().Seek(0);
    Feature().Bar().SpeedBox()->setCurrentIndex(4);
    Playback().Play();
    ASSERT_TRUE(WaitPlayedThrough());
    const QString csv = dir.filePath(QStringLiteral("csv"));
    ASSERT_TRUE(QDir().mkpath(csv));
    chosenDir = csv;
    Feature().ExportAction()->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    const QStringList files = QDir(csv).entryList(QDir::Files);
    for (const char* name :
         {"inputs.csv", "counters.csv", "lls.csv", "onewire.csv", "gps.csv", "can.csv", "ibuttons.csv"})
        EXPECT_TRUE(files.contains(QLatin1String(name))) << name;

    // The last row of each group with fixed columns: every value's text as the window shows it.
    const std::map<QString, QString> window = ShownControls(*form);
    int compared = 0;
    for (const QString& file :
         {QStringLiteral("inputs.csv"), QStringLiteral("counters.csv"), QStringLiteral("lls.csv"),
          QStringLiteral("onewire.csv"), QStringLiteral("gps.csv")}) {
        const QStringList lines =
            QString::fromUtf8(QByteArray::fromStdString(ReadAll(QDir(csv).filePath(file))))
                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2) << file.toStdString();
        const QStringList header = CsvRow(lines.first());
        const QStringList last = CsvRow(lines.last());
        ASSERT_EQ(header.size(), last.size()) << file.toStdString();
        for (const ReadingTab& tab : AllReadings()) {
            for (const ReadingDecl* decl : tab.readings) {
                if (decl->Dynamic()) continue;
                for (int n = 1; n <= std::max(decl->count, 1); ++n) {
                    const auto instance = static_cast<std::uint32_t>(decl->Numbered() ? n : 0);
                    const int column = int(header.indexOf(decl->Key(instance) + QStringLiteral(" (текст)")));
                    if (column < 0) continue;
                    const auto shown = window.find(decl->Control(instance));
                    if (shown == window.end() || last[column].isEmpty()) continue;
                    auto* widget = form->FindControl(decl->Control(instance));
                    if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QLineEdit*>(widget)) continue;
                    EXPECT_EQ(last[column], shown->second)
                        << file.toStdString() << " " << decl->Key(instance).toStdString();
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 40);
    Feature().ClosePlayback();
}

}  // namespace
