#pragma once
// Recording from the window: the port's trace into a file of its own, with the recording's header, the
// identification of every later link and the multipliers the operator types (recording_header.h). The
// trace is written on whichever thread makes the exchange; a write that fails (a full disk) stops the
// recording here, on the window's thread, with a message, and leaves polling alone.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <vector>

#include "replay/recording_header.h"

class DriverPort;
class QLabel;
class QLineEdit;
class QTimer;

class Recorder : public QObject {
    Q_OBJECT
  public:
    // label shows the recording's state on the status line, in the language in use; edits are the multiplier
    // edits whose texts go into the recording.
    Recorder(DriverPort& port, QLabel* label, std::vector<QLineEdit*> edits, QObject* parent = nullptr);
    ~Recorder() override;

    // Begins a recording of identity in folder (made when missing); the file's path, or an empty one with
    // the reason in error.
    QString Start(const QString& folder, const RecordingIdentity& identity, const QString& program,
                  QString* error);
    // Ends it: the last exchange is written and the file closed.
    void Stop();
    bool Running() const { return !path_.isEmpty(); }
    QString Path() const { return path_; }

    // A tracker identified again while recording.
    void NoteLink(const RecordingIdentity& identity);

    // The status line's text while recording ("● Запись 01:05, 12 КБ"), in Russian.
    static QString StateText(qint64 elapsedMs, std::uint64_t bytes);

  signals:
    // The recording stopped by itself: the file could not be written; text says so.
    void failed(const QString& text);

  private slots:
    void WriteFailed();
    void ShowState();

  private:
    void NoteEdit(QLineEdit* edit);

    DriverPort& port_;
    QLabel* label_;
    std::vector<QLineEdit*> edits_;
    QTimer* ticker_;
    QElapsedTimer elapsed_;
    QString path_;
};
