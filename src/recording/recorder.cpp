/*
 * Records the port's byte trace into a new file per recording. Start makes the folder, writes the
 * header into the first free name, hooks the trace's failure notice and notes the edits' current
 * texts. Later links and edit changes are stamped events appended to the same trace, while a
 * one-second timer refreshes the status label. Stop closes the trace and clears path_, and Running
 * tests exactly that path, so every Note call is dropped outside a recording.
 */
#include "recording/recorder.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimeZone>
#include <QTimer>

#include "base/phrase.h"
#include "device/driver_port.h"
#include "recording/recording_files.h"
#include "ui/shown_text.h"

namespace {

// Names taken by earlier recordings of the same second are passed over, up to this many.
constexpr int kNameAttempts = 100;

// Below 1 MiB the size rounds up to whole KB: 1 byte gives 1, 1025 gives 2. From 1 MiB on it is MB
// with one decimal: 1572864 bytes gives 1.5.
QString SizeText(std::uint64_t bytes) {
    if (bytes < 1024 * 1024) return Phrase("recording", "%1 КБ").arg((bytes + 1023) / 1024);
    return Phrase("recording", "%1 МБ").arg(static_cast<double>(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

}  // namespace

// Edit changes are connected once, for the recorder's whole life; NoteEdit drops them unless a
// recording runs. Null edits are skipped.
Recorder::Recorder(DriverPort& port, QLabel* label, std::vector<QLineEdit*> edits, QObject* parent)
    : QObject(parent), port_(port), label_(label), edits_(std::move(edits)), ticker_(new QTimer(this)) {
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, &Recorder::ShowState);
    for (QLineEdit* edit : edits_) {
        if (edit) connect(edit, &QLineEdit::textChanged, this, [this, edit] { NoteEdit(edit); });
    }
}

// Stopping here closes the file and removes the failure notice, whose callback captures this.
Recorder::~Recorder() {
    Stop();
}

// 65000 ms gives 65 s, shown as "01:05". Minutes are not wrapped into hours: 3725 s shows as
// "62:05".
QString Recorder::StateText(qint64 elapsedMs, std::uint64_t bytes) {
    const qint64 seconds = elapsedMs / 1000;
    return Phrase("recording", "● Запись %1:%2, %3")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(SizeText(bytes));
}

QString Recorder::Start(const QString& folder, const RecordingIdentity& identity, const QString& program,
                        QString* error) {
    // A second Start while recording keeps the running file and returns its path.
    if (Running()) return path_;
    if (!QDir().mkpath(folder)) {
        if (error) *error = Phrase("recording", "не удалось создать папку %1").arg(folder);
        return {};
    }
    const QDateTime now = QDateTime::currentDateTime();
    RecordingHeader header;
    header.program = program;
    // The local start time is written with its UTC offset spelled out, alongside the UTC
    // milliseconds.
    header.startedLocal = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs);
    header.startedUtc = now.toMSecsSinceEpoch();
    header.identity = identity;
    const std::string head = HeaderText(header);

    ByteTrace& trace = port_.Recording();
    QString why;
    // Attempt 0 is the plain name, attempts 1 to 99 add "-N". A path that exists, or is a symlink
    // even with no target, is passed over.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = QDir(folder).filePath(RecordingFileName(identity.tracker, now, attempt));
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) continue;
        if (trace.OpenNew(path, port_.clock().Now(), head, &why)) {
            path_ = path;
            break;
        }
        // When the open fails but the path exists now, another writer took the name between check
        // and open, so the next name is tried. Any other failure ends the search with why.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) continue;  // taken meanwhile
        break;
    }
    if (path_.isEmpty()) {
        // An empty why means every name was taken.
        if (error) *error = why.isEmpty() ? Phrase("recording", "все имена файлов заняты") : why;
        return {};
    }
    // The notice may come from the thread doing the exchange; the queued call moves WriteFailed
    // onto the recorder's own thread.
    trace.SetFailureNotice(
        [this] { QMetaObject::invokeMethod(this, &Recorder::WriteFailed, Qt::QueuedConnection); });
    // The edits' present texts go in at once, so the recording starts with the multipliers in
    // force.
    for (QLineEdit* edit : edits_) NoteEdit(edit);
    elapsed_.start();
    ticker_->start();
    ShowState();
    return path_;
}

void Recorder::Stop() {
    if (!Running()) return;
    ticker_->stop();
    // Closing comes before clearing path_, so the last exchange is written while the recording
    // still counts as running.
    port_.Recording().Close();
    port_.Recording().SetFailureNotice({});
    path_.clear();
    if (label_) ShowText(label_, QString());
}

void Recorder::NoteLink(const RecordingIdentity& identity) {
    if (!Running()) return;
    RecordingEvent event;
    event.kind = RecordingEvent::Kind::Link;
    // The trace turns the port clock's time into the recording's own stamp.
    event.ms = port_.Recording().Stamp(port_.clock().Now());
    event.identity = identity;
    port_.Recording().Note(EventText(event));
}

void Recorder::NoteEdit(QLineEdit* edit) {
    if (!Running() || !edit) return;
    RecordingEvent event;
    event.kind = RecordingEvent::Kind::Edit;
    event.ms = port_.Recording().Stamp(port_.clock().Now());
    event.control = edit->objectName();
    event.text = edit->text();
    port_.Recording().Note(EventText(event));
}

void Recorder::WriteFailed() {
    // A queued notice can arrive after Stop or a new Start, so both the running state and the
    // trace's failure are checked again. The path is copied because Stop clears it.
    if (!Running() || !port_.Recording().Failed()) return;
    const QString path = path_;
    Stop();
    emit failed(Phrase("recording", "Запись остановлена: не удалось записать файл %1 (диск заполнен?)")
                    .arg(QDir::toNativeSeparators(path)));
}

void Recorder::ShowState() {
    if (!Running() || !label_) return;
    ShowText(label_, StateText(elapsed_.elapsed(), port_.Recording().Size()));
}
