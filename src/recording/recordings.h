#pragma once
// Recordings in the window, as the app assembles them: the "Файл" menu's items (record, open a recording,
// export to CSV), a recording dropped on the window, the recorder with its state on the status line, and
// the playback with its bar under the tabs. Recording and playback never run at once. Window's thread only.
// Texts are made in Russian (base/phrase.h): the controls here show them through ui/shown_text.h, message
// boxes and dialogs get them translated, and the status line and the title's note are handed to the host in
// Russian.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "recording/playback_controller.h"
#include "recording/recorder.h"
#include "recording/recording_host.h"

class PlaybackBar;
class QAction;
class QLabel;

class Recordings : public QObject {
    Q_OBJECT
  public:
    // program: the program's name and version, for the recordings' header.
    Recordings(RecordingHost& host, const QString& program, QObject* parent = nullptr);
    ~Recordings() override;

    PlaybackController& Playback() { return *playback_; }
    Recorder& Recording() { return *recorder_; }
    PlaybackBar& Bar() { return *bar_; }
    QLabel* StateLabel() const { return state_; }
    QAction* RecordAction() const { return record_; }
    QAction* OpenAction() const { return open_; }
    QAction* ExportAction() const { return export_; }

    // Starts or stops a recording (the menu's item, Ctrl+R).
    void ToggleRecording();
    // Plays the recording at path (the menu, a file dropped on the window, --replay): a bad file is refused
    // with a message and nothing changes; otherwise polling stops and the playback begins.
    bool OpenRecording(const QString& path);
    // Ends the playback and gives the window back to the live tracker.
    void ClosePlayback();
    // The CSV files of recording into dir (asking before files there are replaced); false with a message.
    bool ExportCsvFiles(const QString& recording, const QString& dir);

    // The host's hooks: a tracker was identified; the window closes.
    void TrackerIdentified();
    void WindowClosing();

    // Tests: the folder recordings go to, and the dialogs.
    void SetFolderForTest(const QString& folder) { folder_ = folder; }
    using ChooseFile = std::function<QString()>;
    using Confirm = std::function<bool(const QString& question)>;
    void SetDialogsForTest(ChooseFile recording, ChooseFile directory, Confirm confirm);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void StartPlayback(const QString& path);
    void ExportChosen();
    void ShowRecordingState();
    void RecordingFailed(const QString& text);
    void ClearMemos();
    void HideBar();
    void GrowWindow(int by);
    // The status line's state: red while recording (the recorder writes its text), text in black while
    // playing.
    void ShowState(const QString& text, bool recording);
    // A message box's text, made in Russian, shown in the language in use.
    void Tell(QMessageBox::Icon icon, const QString& russian);

    RecordingHost& host_;
    QString program_;
    QString folder_;
    Recorder* recorder_;
    PlaybackController* playback_;
    PlaybackBar* bar_;
    QLabel* state_;
    QAction* record_;
    QAction* open_;
    QAction* export_;
    ChooseFile chooseRecording_;
    ChooseFile chooseDirectory_;
    Confirm confirm_;
    // The edits a playback writes to, with what they held before it.
    std::vector<std::pair<QString, QString>> editsBefore_;
    int grown_ = 0;  // how much the window grew for the bar
};
