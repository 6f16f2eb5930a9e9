/*
 * Runs each recording test on the real window against the in-process simulator, built on the poll
 * form fixture. SetUp points the recordings folder under the fixture's dir and answers the file,
 * folder and question dialogs from fields the test sets, so SetUp must run before any helper is
 * used. The helpers list the .orvtrace files in that folder, read and write whole files, and build
 * a playable file from a golden session with a fixed header. They also rebuild a recording's
 * screen with the replay tool and list where the window's labels, edits, lists and memos differ
 * from it.
 */
#pragma once
// The real window on the in-process simulator, with its recordings' folder and dialogs in the test's hands.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <fstream>
#include <sstream>

#include "poll/poll_form_fixture.h"
#include "recording/playback_bar.h"
#include "recording/playback_controller.h"
#include "recording/recordings.h"
#include "replay/recording_header.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"

class RecordingFixture : public PollFormFixture {
  protected:
    void SetUp() override {
        PollFormFixture::SetUp();
        // Before the first recording the folder may not exist yet; RecordingFiles then gets an
        // empty list from entryList.
        folder = dir.filePath(QStringLiteral("Documents/Orvantrix"));
        form->Recordings().SetFolderForTest(folder);
        // The lambdas read the fields only when a dialog would open, so a test can set
        // chosenRecording, chosenDir or answer at any point before triggering. Every question
        // asked is appended to questions.
        form->Recordings().SetDialogsForTest([this] { return chosenRecording; }, [this] { return chosenDir; },
                                             [this](const QString& question) {
                                                 questions << question;
                                                 return answer;
                                             });
    }

    Recordings& Feature() { return form->Recordings(); }
    PlaybackController& Playback() { return form->Playback(); }

    QStringList RecordingFiles() const {
        return QDir(folder).entryList({QStringLiteral("*.orvtrace")}, QDir::Files);
    }

    static std::string ReadAll(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as an empty string rather than failing the test here.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }

    static void WriteFile(const QString& path, const std::string& text) {
        QFile file(path);
        // Being in a void helper, a failed ASSERT ends only this helper; the calling test goes on
        // unless it checks for a fatal failure.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // A recording made of a golden session with a header in front.
    QString RecordingOf(const char* session, const QString& name) {
        const std::string text =
            ReadAll(QStringLiteral(ORV_FIXTURES_DIR "/replay/") + QLatin1String(session));
        RecordingHeader header;
        header.program = QStringLiteral("test");
        header.startedLocal = QStringLiteral("2026-01-02T03:04:05.000+00:00");
        header.startedUtc = 1767323045000;
        header.identity = {QStringLiteral("OV777777"), QStringLiteral("3.09"), QStringLiteral("4"),
                           QStringLiteral("d2xx")};
        const QString path = dir.filePath(name);
        // The session's bytes follow the header text unchanged, so the file carries the fixed
        // identity OV777777.
        WriteFile(path, HeaderText(header) + text);
        return path;
    }

    // The screen the replay tool builds from the recording's exchanges up to ms (all when none).
    static std::unique_ptr<ReplayScreen> Replayed(const QString& path, std::uint64_t upTo = UINT64_MAX) {
        std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
        const SessionRead read = ReadSession(in);
        std::vector<SessionEntry> entries;
        for (const SessionEntry& entry : read.entries) {
            // Entries stamped exactly at upTo are kept; the default UINT64_MAX keeps every entry.
            if (entry.ms <= upTo) entries.push_back(entry);
        }
        auto screen = std::make_unique<ReplayScreen>(nullptr);
        Replay(entries, *screen);
        return screen;
    }

    // Where the window differs from a replay's screen: texts of labels and edits, list rows, memos.
    std::vector<std::string> Differences(const ReplayScreen& screen) const {
        std::vector<std::string> differences;
        for (const auto& [name, text] : screen.Texts()) {
            QWidget* widget = form->FindControl(name);
            QString shown;
            // Only labels and line edits are compared. Other widget kinds, and names with no
            // widget (qobject_cast of null gives null), are skipped.
            if (auto* label = qobject_cast<QLabel*>(widget))
                shown = label->text();
            else if (auto* edit = qobject_cast<QLineEdit*>(widget))
                shown = edit->text();
            else
                continue;
            if (shown != text)
                differences.push_back(name.toStdString() + ": window \"" + shown.toStdString() +
                                      "\", replay \"" + text.toStdString() + "\"");
        }
        for (QTreeWidget* list : form->PageControl1->findChildren<QTreeWidget*>()) {
            QStringList rows;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
                while (!cells.isEmpty() && cells.last().isEmpty() && cells.size() > 1) cells.removeLast();
                rows << cells.join(QStringLiteral(" | "));
            }
            QStringList expected = screen.Rows(list->objectName());
            for (QString& row : expected) {
                while (row.endsWith(QStringLiteral(" | "))) row.chop(3);
            }
            if (rows != expected)
                differences.push_back(list->objectName().toStdString() + ": window [" +
                                      rows.join(QStringLiteral("; ")).toStdString() + "], replay [" +
                                      expected.join(QStringLiteral("; ")).toStdString() + "]");
        }
        for (QPlainTextEdit* memo : form->PageControl1->findChildren<QPlainTextEdit*>()) {
            // A memo matches when its whole text equals the replay's lines joined with single
            // newlines.
            const QString expected = screen.MemoLines(memo->objectName()).join(QLatin1Char('\n'));
            if (memo->toPlainText() != expected)
                differences.push_back(memo->objectName().toStdString() + ": window \"" +
                                      memo->toPlainText().toStdString() + "\", replay \"" +
                                      expected.toStdString() + "\"");
        }
        return differences;
    }

    // True once playback has stopped playing within the timeout, 20 s unless given.
    bool WaitPlayedThrough(int timeoutMs = 20000) {
        return QTest::qWaitFor([this] { return !Playback().Playing(); }, timeoutMs);
    }

    QString folder;
    QString chosenRecording;
    QString chosenDir;
    // Every question dialog is answered yes unless a test sets this to false.
    bool answer = true;
    QStringList questions;
};
