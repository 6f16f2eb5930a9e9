/*
 * Opens a recording, plays it on the window's thread with a single-shot timer, and seeks through
 * it. A Run bundles the open file, the session stream, the events taken from its comments, a
 * ReplayScreen model, the display and the ReplayRunner. The runner only moves forward, so a
 * backward seek builds a fresh Run. Turn advances the runner to a target computed from an anchor:
 * the anchor position plus wall time since Anchor, times the speed. Schedule then arms the timer
 * for the next exchange or label update.
 */
#include "recording/playback_controller.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "base/phrase.h"
#include "groups/all/all_groups.h"
#include "recording/playback_messages.h"
#include "ui/view_applier.h"

namespace {

// Hands each view of a quiet run to the listeners that asked for them.
class Forward : public ReadingListener {
  public:
    // Registered on the model only during a seek, so skipped views reach SkippedReadings instead
    // of the window.
    explicit Forward(ReadingListeners& to) : to_(to) {}
    void Applied(const DecodedView& view, ReadingTime time) override { to_.Notify(view, time); }

  private:
    ReadingListeners& to_;
};

// The clock label moves on at least this often while playing.
constexpr int kLongestWaitMs = 250;
// "As fast as possible" gives the window back after this long.
constexpr qint64 kFastTurnMs = 20;

}  // namespace

// The model comes before the display built on it. The runner is declared last, so it is destroyed
// before the stream and display it uses.
struct PlaybackController::Run {
    explicit Run(ReadingListeners& skipped) : forward(skipped) {}
    std::ifstream in;
    std::unique_ptr<SessionStream> stream;
    RecordingReader reader;
    std::deque<RecordingEvent> events;
    ReplayScreen model{nullptr};
    PlaybackDisplay display{model};
    Forward forward;
    std::unique_ptr<ReplayRunner> runner;
};

PlaybackController::PlaybackController(Window window, QObject* parent)
    : QObject(parent), window_(std::move(window)), timer_(new QTimer(this)) {
    // Single-shot, rearmed by Schedule after each Turn, so turns never pile up in the queue.
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &PlaybackController::Turn);
}

PlaybackController::~PlaybackController() {
    // Detaches the time source so the display no longer calls Time() on this object.
    if (run_ && window_.display) window_.display->SetTimeSource({});
}

QString PlaybackController::FileName() const {
    return path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
}

ReadingTime PlaybackController::Time() const {
    return origin_ + static_cast<ReadingTime>(position_);
}

std::unique_ptr<PlaybackController::Run> PlaybackController::StartRun(QString* error) {
    auto run = std::make_unique<Run>(skipped_);
    run->in.open(QFile::encodeName(path_).toStdString(), std::ios::binary);
    if (!run->in) {
        if (error) *error = PlaybackFileMessage(path_, Phrase("recording", "не удаётся прочитать файл"));
        return nullptr;
    }
    run->stream = std::make_unique<SessionStream>(run->in);
    // Run is heap-held, so raw stays valid for as long as the stream and runner that keep these
    // lambdas. Comments become events, queued in file order and applied by ApplyEvents when
    // playback reaches their time.
    Run* raw = run.get();
    run->stream->OnComment([raw](int line, std::string_view text) {
        raw->reader.Comment(line, text);
        for (RecordingEvent& event : raw->reader.TakeEvents()) raw->events.push_back(std::move(event));
    });
    run->model.SetTimeOrigin(origin_);
    ReplayRunner::Hooks hooks;
    hooks.time = [raw](std::uint64_t ms) { raw->model.SetTime(ms); };
    hooks.reset = [raw] { raw->display.Show(WholeResetView()); };
    run->runner = std::make_unique<ReplayRunner>(*run->stream, run->display, std::move(hooks));
    if (scan_.isRecording) run->runner->StartWith(scan_.identity.firmware, scan_.identity.hardware);
    return run;
}

bool PlaybackController::Check(const QString& path, RecordingScan* scan, QString* error) {
    const QFileInfo info(path);
    QString problem;
    if (!info.exists())
        problem = Phrase("recording", "файла нет");
    else if (info.isDir())
        problem = Phrase("recording", "это папка, а не запись");
    else if (info.size() > kMaxFileSize)
        problem = Phrase("recording", "файл больше 1 ГБ");
    if (!problem.isEmpty()) {
        if (error) *error = PlaybackFileMessage(path, problem);
        return false;
    }
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in) {
        if (error) *error = PlaybackFileMessage(path, Phrase("recording", "не удаётся прочитать файл"));
        return false;
    }
    RecordingScan found = ScanRecording(in);
    if (!found.error.empty()) {
        if (error) *error = PlaybackFileMessage(path, ScanProblemText(found.error));
        return false;
    }
    if (scan) *scan = std::move(found);
    return true;
}

ReadingTime PlaybackController::Origin(const QString& path, const RecordingScan& scan) {
    if (scan.isRecording) return scan.header.startedUtc;
    // For a trace modified at T with a 60000 ms length, the origin is T − 60000.
    return QFileInfo(path).lastModified().toMSecsSinceEpoch() - static_cast<ReadingTime>(scan.durationMs);
}

bool PlaybackController::Open(const QString& path, QString* error) {
    // The current recording is closed before the new file is checked, so a failed Open leaves none
    // open.
    if (Running()) Close();
    RecordingScan scan;
    if (!Check(path, &scan, error)) return false;
    path_ = path;
    scan_ = std::move(scan);
    origin_ = Origin(path, scan_);
    run_ = StartRun(error);
    if (!run_) {
        path_.clear();
        return false;
    }
    position_ = 0;
    identity_ = scan_.identity;
    playing_ = false;
    // The speed carries over from the last recording; a negative value becomes 1.
    speed_ = speed_ < 0 ? 1 : speed_;
    if (window_.display) {
        window_.display->SetTimeSource([this] { return Time(); });
        if (window_.clearScreen) window_.clearScreen();
        run_->display.SetWindow(window_.display);
    }
    if (window_.showIdentity) window_.showIdentity(identity_);
    emit opened(FileName());
    emit positionChanged(0);
    return true;
}

void PlaybackController::Close() {
    if (!Running()) return;
    timer_->stop();
    const bool wasPlaying = playing_;
    playing_ = false;
    run_.reset();
    path_.clear();
    position_ = 0;
    if (window_.display) window_.display->SetTimeSource({});
    if (wasPlaying) emit playingChanged(false);
    emit closed();
}

void PlaybackController::ApplyEvents(std::uint64_t upTo) {
    // Events at or before upTo are applied in order. Edit events put text into a control; the
    // others carry a new identity, which a quiet seek keeps off the window until ShowPicture.
    while (!run_->events.empty() && run_->events.front().ms <= upTo) {
        const RecordingEvent event = std::move(run_->events.front());
        run_->events.pop_front();
        if (event.kind == RecordingEvent::Kind::Edit) {
            DecodedView view;
            view.Text(event.control, event.text);
            run_->display.Show(view);
        } else {
            identity_ = event.identity;
            if (!quiet_ && window_.showIdentity) window_.showIdentity(identity_);
        }
    }
}

// Events due before each exchange are applied first, so they keep their place among the exchanges.
// For example, with exchanges at 100 and 300 and ms = 250: events up to 100 are applied, the
// exchange at 100 runs, then events up to 250 are applied and it returns true.
bool PlaybackController::Advance(std::uint64_t ms, int limit) {
    int steps = 0;
    for (;;) {
        const std::optional<std::uint64_t> next = run_->runner->NextTime();
        if (!next) {
            ApplyEvents(ms);
            return false;
        }
        if (*next > ms) {
            ApplyEvents(ms);
            return true;
        }
        ApplyEvents(*next);
        position_ = std::max(position_, *next);
        run_->runner->Step();
        // With a limit, it stops mid-way and returns true, leaving the rest for the next turn.
        if (limit > 0 && ++steps >= limit) return true;
    }
}

void PlaybackController::ShowPicture() {
    if (!window_.display) return;
    if (window_.clearScreen) window_.clearScreen();
    window_.display->Applier().Apply(run_->model.Picture());
    if (window_.showIdentity) window_.showIdentity(identity_);
}

void PlaybackController::Seek(std::uint64_t ms) {
    if (!Running()) return;
    ms = std::min(ms, Duration());
    // Only a target behind the current position needs a replay from the start; an equal target
    // runs nothing.
    const bool fromStart = ms < position_;
    emit seekStarting(fromStart);
    if (fromStart) {
        QString error;
        std::unique_ptr<Run> fresh = StartRun(&error);
        if (!fresh) return;  // the file went away meanwhile: stay where it stands
        run_ = std::move(fresh);
        position_ = 0;
        identity_ = scan_.identity;
    }
    // The window is detached and quiet_ set, so the run draws only into the model while Forward
    // passes the views on.
    run_->display.SetWindow(nullptr);
    run_->model.Listeners().Add(&run_->forward);
    quiet_ = true;
    Advance(ms, 0);
    quiet_ = false;
    run_->model.Listeners().Remove(&run_->forward);
    // The position jumps to the target even when the last exchange lies before it.
    position_ = ms;
    ShowPicture();
    run_->display.SetWindow(window_.display);
    // Pacing resumes from the new position.
    Anchor();
    emit seeked(static_cast<qint64>(ms));
    emit positionChanged(static_cast<qint64>(ms));
    if (playing_) Schedule();
}

void PlaybackController::Anchor() {
    anchorMs_ = position_;
    anchorWall_.start();
}

void PlaybackController::Play() {
    if (!Running() || playing_) return;
    // At the end with nothing left to run, Play starts over from 0.
    if (position_ >= Duration() && !run_->runner->NextTime()) Seek(0);
    playing_ = true;
    Anchor();
    emit playingChanged(true);
    Schedule();
}

void PlaybackController::Pause() {
    if (!playing_) return;
    timer_->stop();
    playing_ = false;
    emit playingChanged(false);
}

void PlaybackController::SetSpeed(int factor) {
    speed_ = factor < 0 ? 1 : factor;
    // Re-anchoring applies the new factor from here on. Without it, a switch from 1× to 5× after 2
    // s would count the past 2 s at 5× and jump ahead.
    Anchor();
    if (playing_) Schedule();
}

void PlaybackController::Schedule() {
    if (!Running() || !playing_) return;
    if (speed_ == 0) {
        // A zero wait runs Turn on the next pass of the event loop.
        timer_->start(0);
        return;
    }
    const std::optional<std::uint64_t> next = run_->runner->NextTime();
    std::uint64_t wait = kLongestWaitMs;
    // An exchange 1200 ms ahead at 2× gives 600 ms, capped at 250 so the label keeps moving. An
    // exchange already due gives 0.
    if (next && *next > position_) wait = std::min<std::uint64_t>(wait, (*next - position_) / speed_);
    if (next && *next <= position_) wait = 0;
    timer_->start(static_cast<int>(wait));
}

void PlaybackController::Turn() {
    if (!Running() || !playing_) return;
    bool more = true;
    if (speed_ == 0) {
        QElapsedTimer turn;
        turn.start();
        // Runs batches of up to 50 exchanges until 20 ms have passed, then hands the window back.
        while (more && turn.elapsed() < kFastTurnMs) {
            const std::optional<std::uint64_t> next = run_->runner->NextTime();
            more = next && Advance(*next, 50);
        }
        Anchor();
    } else {
        // With anchor 10000, 1500 ms of wall time at 2× gives a target of 13000.
        const auto target = anchorMs_ + static_cast<std::uint64_t>(anchorWall_.elapsed()) * speed_;
        more = Advance(target, kStepsPerTurn);
        const std::optional<std::uint64_t> next = run_->runner->NextTime();
        // Between exchanges the position follows the clock so the label moves, but never past
        // Duration.
        if (!next || *next > target) position_ = std::max(position_, std::min(target, Duration()));
    }
    // No exchange is left: it stands at the end and stops playing.
    if (!more) {
        position_ = Duration();
        playing_ = false;
        emit positionChanged(static_cast<qint64>(position_));
        emit playingChanged(false);
        return;
    }
    emit positionChanged(static_cast<qint64>(position_));
    Schedule();
}
