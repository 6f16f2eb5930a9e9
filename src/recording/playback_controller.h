#pragma once
// Playing a recording in the window: its exchanges run through the same request steps, decoders and
// applier as live, at the recorded pace (or faster), on the window's thread, driven by a timer. A seek
// runs the recording quietly from its start (or from where it stands, forward) into a picture of the
// window and shows that picture once.
//
// For other windows (trends, checks): Running(), FileName() and Time() say whether a recording plays, which,
// and where it stands; opened, closed and seeked tell of the changes. While it plays, the window's display
// hands its views to its listeners stamped with the recording's time. The views a seek passes over are not
// shown; a listener that keeps history gets them, with their times, through SkippedReadings(), after
// seekStarting(fromStart) (fromStart: the history before is to be dropped).

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "base/reading_listener.h"
#include "recording/playback_display.h"
#include "replay/recording_header.h"
#include "replay/recording_scan.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"

class QTimer;
class WindowDisplay;

class PlaybackController : public QObject {
    Q_OBJECT
  public:
    // What the playback drives in the window.
    struct Window {
        WindowDisplay* display = nullptr;
        // Puts the tabs back to their placeholders with no listener told, the memos emptied as well.
        std::function<void()> clearScreen;
        std::function<void(const RecordingIdentity&)> showIdentity;
    };

    explicit PlaybackController(Window window, QObject* parent = nullptr);
    ~PlaybackController() override;

    // Reads the whole file first (streamed, bounded); on a fault nothing changes and error names the file
    // and the line. Then resets the display and stands at the start, paused.
    bool Open(const QString& path, QString* error);
    void Close();
    // The same look at a file without opening it: scan gets what it found.
    static bool Check(const QString& path, RecordingScan* scan, QString* error);
    // When the recording at path began: its header's time, or for a trace the file's last change less its
    // length.
    static ReadingTime Origin(const QString& path, const RecordingScan& scan);

    bool Running() const { return run_ != nullptr; }
    QString FileName() const;
    QString Path() const { return path_; }
    // Where the playback stands: the recording's time (ms since the epoch, UTC) and ms since its start.
    ReadingTime Time() const;
    std::uint64_t Position() const { return position_; }
    std::uint64_t Duration() const { return scan_.durationMs; }
    const RecordingScan& Scan() const { return scan_; }

    bool Playing() const { return playing_; }
    void Play();
    void Pause();
    // 1, 2, 5, 20 times the recorded pace; 0 as fast as possible.
    void SetSpeed(int factor);
    int Speed() const { return speed_; }
    void Seek(std::uint64_t ms);

    ReadingListeners& SkippedReadings() { return skipped_; }

    // The largest file taken for playback.
    static constexpr qint64 kMaxFileSize = qint64{1} << 30;
    // Exchanges run in one turn of the timer, so that the window stays responsive.
    static constexpr int kStepsPerTurn = 400;

  signals:
    void opened(const QString& fileName);
    void closed();
    void seekStarting(bool fromStart);
    void seeked(qint64 ms);
    void positionChanged(qint64 ms);
    void playingChanged(bool playing);

  private:
    struct Run;
    std::unique_ptr<Run> StartRun(QString* error);
    // Runs the exchanges due up to ms; at most limit of them (0: no limit). False when the end was reached.
    bool Advance(std::uint64_t ms, int limit);
    void ApplyEvents(std::uint64_t upTo);
    void ShowPicture();
    void Anchor();
    void Turn();
    void Schedule();

    Window window_;
    QTimer* timer_;
    QString path_;
    RecordingScan scan_;
    ReadingTime origin_ = 0;
    std::unique_ptr<Run> run_;
    std::uint64_t position_ = 0;
    bool playing_ = false;
    bool quiet_ = false;  // a seek runs: the window is left out
    int speed_ = 1;
    QElapsedTimer anchorWall_;
    std::uint64_t anchorMs_ = 0;
    RecordingIdentity identity_;
    ReadingListeners skipped_;
};
