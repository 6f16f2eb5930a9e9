#pragma once
// What recordings need from the main window; the app implements it. Window's thread only.

#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

#include "replay/recording_header.h"

class DriverPort;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;
class WindowDisplay;

class RecordingHost {
  public:
    virtual ~RecordingHost() = default;

    virtual QMainWindow* Window() = 0;
    // The "Файл" menu and its last item, above which the new items go.
    virtual QMenu* FileMenu() = 0;
    virtual QAction* ExitAction() = 0;
    virtual void PlaceUnderTabs(QWidget* widget) = 0;
    virtual void PlaceOnStatusLine(QWidget* widget) = 0;

    // The port to the tracker, whose exchanges a recording takes.
    virtual DriverPort& Port() = 0;
    // The tabs' display.
    virtual WindowDisplay& Display() = 0;
    // The control of that name on the tabs, or nullptr.
    virtual QWidget* FindControl(const QString& name) = 0;
    // The tracker identified now, or nothing.
    virtual std::optional<RecordingIdentity> LiveIdentity() = 0;

    virtual void ResetDisplay() = 0;
    virtual void ShowIdentity(const RecordingIdentity& identity) = 0;
    virtual void ShowStatus(const QString& text, bool isError) = 0;
    // A note after the program's name in the window's title; empty for none.
    virtual void SetTitleNote(const QString& note) = 0;
    virtual void Message(QMessageBox::Icon icon, const QString& text) = 0;

    virtual bool PollingRuns() = 0;
    // Stops polling; then runs once no poll thread runs (at once when none does).
    virtual void StopPollingThen(std::function<void()> then) = 0;
    // Off: the poll controls are disabled and the device check pauses. On again: they come back and the
    // tracker is looked for anew.
    virtual void SetLive(bool live) = 0;
};
