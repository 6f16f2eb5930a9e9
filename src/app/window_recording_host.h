/*
 * Declares the adapter through which recordings reach the main window. It holds only a reference
 * to the form, so the form has to outlive it.
 */
#pragma once
// The main window as recordings see it (recording/recording_host.h).

#include "recording/recording_host.h"

class TMainForm;

class WindowRecordingHost : public RecordingHost {
  public:
    // Stores the reference; nothing is created or owned here.
    explicit WindowRecordingHost(TMainForm& form) : form_(form) {}

    QMainWindow* Window() override;
    QMenu* FileMenu() override;
    QAction* ExitAction() override;
    void PlaceUnderTabs(QWidget* widget) override;
    void PlaceOnStatusLine(QWidget* widget) override;
    DriverPort& Port() override;
    WindowDisplay& Display() override;
    QWidget* FindControl(const QString& name) override;
    std::optional<RecordingIdentity> LiveIdentity() override;
    void ResetDisplay() override;
    void ShowIdentity(const RecordingIdentity& identity) override;
    void ShowStatus(const QString& text, bool isError) override;
    void SetTitleNote(const QString& note) override;
    void Message(QMessageBox::Icon icon, const QString& text) override;
    bool PollingRuns() override;
    void StopPollingThen(std::function<void()> then) override;
    void SetLive(bool live) override;

  private:
    // Not owned; every call reads or changes this form directly.
    TMainForm& form_;
    QString title_;  // the window's own title, kept while a note stands after it
};
