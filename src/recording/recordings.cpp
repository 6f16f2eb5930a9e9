/*
 * Wires recording and playback into the host's window: three items added to the file menu, drag
 * and drop of one file, the Recorder with its status label, and the PlaybackController with its
 * bar under the tabs. The two exclude each other: ToggleRecording refuses while playing,
 * OpenRecording refuses while recording, and the record item is disabled for a playback. Opening
 * checks the file, stops polling through the host, then StartPlayback saves the multiplier edits,
 * takes the window off live, grows it for the bar and plays. ClosePlayback undoes those steps and
 * hands the window back to live polling.
 */
#include "recording/recordings.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <fstream>

#include "base/phrase.h"
#include "device/driver_port.h"
#include "groups/all/all_groups.h"
#include "groups/inputs/inputs_names.h"
#include "recording/playback_bar.h"
#include "recording/playback_messages.h"
#include "recording/recording_files.h"
#include "replay/csv_export.h"
#include "ui/shown_text.h"
#include "ui/view_applier.h"

namespace {

QString RecordText() {
    return Phrase("recording", "Начать запись");
}

QString StopText() {
    return Phrase("recording", "Остановить запись");
}

// Both suffixes are offered, besides every file.
QString RecordingsFilter() {
    return Phrase("recording", "Записи (*.orvtrace *.trace);;Все файлы (*)");
}

// The edits whose texts the display reads and a recording keeps.
QStringList RecordedEdits() {
    // The same list feeds the recorder's edits and the texts saved before a playback and restored
    // after it.
    return {inputs::kAin1Mult, inputs::kAin2Mult};
}

QString PlaybackNote(const QString& fileName) {
    return Phrase("recording", "Воспроизведение: %1").arg(fileName);
}

}  // namespace

Recordings::Recordings(RecordingHost& host, const QString& program, QObject* parent)
    : QObject(parent), host_(host), program_(program), folder_(RecordingsFolder()) {
    state_ = new QLabel(host_.Window());
    state_->setObjectName(QStringLiteral("lblRecordState"));
    host_.PlaceOnStatusLine(state_);

    // A missing control, or one that is not a QLineEdit, gives a null entry, which the recorder
    // skips.
    std::vector<QLineEdit*> edits;
    for (const QString& name : RecordedEdits())
        edits.push_back(qobject_cast<QLineEdit*>(host_.FindControl(name)));
    recorder_ = new Recorder(host_.Port(), state_, edits, this);
    connect(recorder_, &Recorder::failed, this, &Recordings::RecordingFailed);

    PlaybackController::Window window;
    window.display = &host_.Display();
    window.showIdentity = [this](const RecordingIdentity& identity) { host_.ShowIdentity(identity); };
    // Used by the playback to clear the window: the reset view alone would leave the memos' text.
    window.clearScreen = [this] {
        host_.Display().Applier().Apply(WholeResetView());
        ClearMemos();
    };
    playback_ = new PlaybackController(std::move(window), this);
    bar_ = new PlaybackBar(*playback_, host_.Window());
    bar_->hide();
    host_.PlaceUnderTabs(bar_);
    connect(bar_, &PlaybackBar::closeRequested, this, &Recordings::ClosePlayback);

    QMenu* menu = host_.FileMenu();
    QAction* exit = host_.ExitAction();
    record_ = new QAction(menu);
    ShowText(record_, RecordText());
    record_->setObjectName(QStringLiteral("mRecord"));
    record_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    open_ = new QAction(menu);
    ShowText(open_, Phrase("recording", "Открыть запись…"));
    open_->setObjectName(QStringLiteral("mOpenRecording"));
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    export_ = new QAction(menu);
    ShowText(export_, Phrase("recording", "Экспорт в CSV…"));
    export_->setObjectName(QStringLiteral("mExportCsv"));
    // Each item goes just above Exit, so the order is record, open, export, a separator, then
    // Exit.
    menu->insertAction(exit, record_);
    menu->insertAction(exit, open_);
    menu->insertAction(exit, export_);
    menu->insertSeparator(exit);
    connect(record_, &QAction::triggered, this, &Recordings::ToggleRecording);
    connect(open_, &QAction::triggered, this, [this] {
        // A chooser set by a test replaces the dialog; an empty path means cancelled, and nothing
        // opens.
        const QString path =
            chooseRecording_ ? chooseRecording_()
                             : QFileDialog::getOpenFileName(host_.Window(),
                                                            Translated(Phrase("recording", "Открыть запись")),
                                                            folder_, Translated(RecordingsFilter()));
        if (!path.isEmpty()) OpenRecording(path);
    });
    connect(export_, &QAction::triggered, this, &Recordings::ExportChosen);

    // The filter takes the window's drag and drop events; see eventFilter.
    host_.Window()->setAcceptDrops(true);
    host_.Window()->installEventFilter(this);
}

Recordings::~Recordings() {
    if (host_.Window()) host_.Window()->removeEventFilter(this);
}

void Recordings::SetDialogsForTest(ChooseFile recording, ChooseFile directory, Confirm confirm) {
    chooseRecording_ = std::move(recording);
    chooseDirectory_ = std::move(directory);
    confirm_ = std::move(confirm);
}

void Recordings::Tell(QMessageBox::Icon icon, const QString& russian) {
    host_.Message(icon, Translated(russian));
}

void Recordings::ToggleRecording() {
    if (recorder_->Running()) {
        // Copied first because Stop clears the recorder's path.
        const QString path = recorder_->Path();
        recorder_->Stop();
        ShowText(record_, RecordText());
        host_.ShowStatus(Phrase("recording", "Запись сохранена: %1").arg(QDir::toNativeSeparators(path)),
                         false);
        return;
    }
    if (playback_->Running()) {
        Tell(QMessageBox::Information,
             Phrase("recording", "Во время воспроизведения записывать нельзя: сначала закройте запись."));
        return;
    }
    const std::optional<RecordingIdentity> identity = host_.LiveIdentity();
    if (!identity) {
        Tell(QMessageBox::Information, Phrase("recording", "Трекер не подключён: записывать нечего."));
        return;
    }
    QString error;
    // A failed start leaves the action's text and the label as they were.
    if (recorder_->Start(folder_, *identity, program_, &error).isEmpty()) {
        Tell(QMessageBox::Warning, Phrase("recording", "Не удалось начать запись в папке %1: %2")
                                       .arg(QDir::toNativeSeparators(folder_), error));
        return;
    }
    // Only the colour changes: the recorder's Start has already written the label's text.
    ShowState(QString(), true);
    ShowText(record_, StopText());
}

void Recordings::RecordingFailed(const QString& text) {
    // The recorder has already stopped itself, so only the action's text and the messages are
    // left.
    ShowText(record_, RecordText());
    host_.ShowStatus(text, true);
    Tell(QMessageBox::Warning, text);
}

bool Recordings::OpenRecording(const QString& path) {
    if (recorder_->Running()) {
        Tell(QMessageBox::Information,
             Phrase("recording", "Во время записи воспроизводить нельзя: сначала остановите запись."));
        return false;
    }
    QString error;
    RecordingScan scan;
    // The file is checked before polling is touched, so a bad file leaves the live window as it
    // was.
    if (!PlaybackController::Check(path, &scan, &error)) {
        Tell(QMessageBox::Warning, error);
        return false;
    }
    // StartPlayback runs once the poll thread has ended, so true means the playback was begun, not
    // that it opened; a later failure is reported by StartPlayback.
    if (host_.PollingRuns()) {
        host_.StopPollingThen([this, path] { StartPlayback(path); });
    } else {
        StartPlayback(path);
    }
    return true;
}

void Recordings::StartPlayback(const QString& path) {
    // While a playback already runs, a new file replaces it: the edits saved before the first one
    // and the off-live state are kept, not taken again.
    const bool wasLive = !playback_->Running();
    if (wasLive) {
        editsBefore_.clear();
        for (const QString& name : RecordedEdits()) {
            if (auto* edit = qobject_cast<QLineEdit*>(host_.FindControl(name)))
                editsBefore_.emplace_back(name, edit->text());
        }
        host_.SetLive(false);
    }
    QString error;
    if (!playback_->Open(path, &error)) {
        // Live comes back only if this call turned it off.
        if (wasLive) host_.SetLive(true);
        Tell(QMessageBox::Warning, error);
        return;
    }
    const QString note = PlaybackNote(playback_->FileName());
    host_.SetTitleNote(note);
    host_.ShowStatus(QString(), false);
    ShowState(note, false);
    // The window grows only when the bar appears; grown_ keeps the amount so that HideBar shrinks
    // it by the same.
    if (!bar_->isVisible()) {
        // The window grows by the bar, so that the tabs keep their room.
        grown_ = bar_->sizeHint().height() + 4;
        GrowWindow(grown_);
        bar_->show();
    }
    // No recording can begin while a playback holds the window.
    record_->setEnabled(false);
    playback_->Play();
}

void Recordings::ClosePlayback() {
    // Returns at once when nothing plays, so a second call changes nothing.
    if (!playback_->Running()) return;
    playback_->Close();
    HideBar();
    ShowText(state_, QString());
    host_.SetTitleNote(QString());
    record_->setEnabled(true);
    // The display and memos are cleared and the operator's multipliers put back before live
    // returns, so the live tracker starts on a cleared window.
    host_.ResetDisplay();
    ClearMemos();
    for (const auto& [name, text] : editsBefore_) {
        if (auto* edit = qobject_cast<QLineEdit*>(host_.FindControl(name))) edit->setText(text);
    }
    editsBefore_.clear();
    host_.SetLive(true);
}

void Recordings::ClearMemos() {
    // The display reset leaves the memos as they are; the playback's lines go with the playback.
    for (QPlainTextEdit* memo : host_.Window()->findChildren<QPlainTextEdit*>()) memo->clear();
}

void Recordings::TrackerIdentified() {
    // NoteLink writes only while a recording runs.
    if (const auto identity = host_.LiveIdentity()) recorder_->NoteLink(*identity);
}

void Recordings::WindowClosing() {
    // Stopping closes the file before the window goes.
    if (recorder_->Running()) recorder_->Stop();
    playback_->Close();
    HideBar();  // before the window's size is kept
}

void Recordings::HideBar() {
    // Returns when hidden, so the window shrinks at most once per growth.
    if (!bar_->isVisible()) return;
    bar_->hide();
    GrowWindow(-grown_);
    grown_ = 0;
}

void Recordings::GrowWindow(int by) {
    QWidget* window = host_.Window();
    const int height = window->height() + by;
    // The window keeps the size it was given fixed; a window free to size itself is only resized.
    if (window->minimumHeight() == window->maximumHeight())
        window->setFixedHeight(height);
    else
        window->resize(window->width(), height);
}

void Recordings::ShowState(const QString& text, bool recording) {
    QPalette palette = state_->palette();
    palette.setColor(QPalette::WindowText, recording ? QColor(Qt::red) : QColor(Qt::black));
    state_->setPalette(palette);
    // While recording, the recorder's timer owns the label's text, so only the colour is set.
    if (!recording) ShowText(state_, text);  // the recorder keeps its own text up to date
}

bool Recordings::ExportCsvFiles(const QString& recording, const QString& dir) {
    QString error;
    RecordingScan scan;
    // The file is checked before any file in dir is touched.
    if (!PlaybackController::Check(recording, &scan, &error)) {
        Tell(QMessageBox::Warning, error);
        return false;
    }
    QStringList present;
    // Every CSV file that would be replaced is named in one question; after a yes, they are all
    // removed before the export writes.
    for (const QString& name : CsvWriter::FileNames()) {
        if (QFileInfo::exists(QDir(dir).filePath(name))) present << name;
    }
    if (!present.isEmpty()) {
        const QString question =
            Translated(Phrase("recording", "В папке %1 уже есть %2. Заменить?")
                           .arg(QDir::toNativeSeparators(dir), present.join(QStringLiteral(", "))));
        const bool replace =
            confirm_ ? confirm_(question)
                     : QMessageBox::question(host_.Window(), Translated(Phrase("recording", "Экспорт в CSV")),
                                             question) == QMessageBox::Yes;
        if (!replace) return false;
        for (const QString& name : present) QFile::remove(QDir(dir).filePath(name));
    }
    // encodeName gives the path in the platform's file name encoding for std::ifstream.
    std::ifstream in(QFile::encodeName(recording).toStdString(), std::ios::binary);
    SessionStream stream(in);
    if (!ExportCsv(stream, PlaybackController::Origin(recording, scan),
                   scan.isRecording ? &scan.identity : nullptr, dir, &error)) {
        Tell(QMessageBox::Warning, Phrase("recording", "Экспорт в CSV не удался: %1").arg(error));
        return false;
    }
    host_.ShowStatus(Phrase("recording", "CSV сохранены в %1").arg(QDir::toNativeSeparators(dir)), false);
    return true;
}

void Recordings::ExportChosen() {
    // A playing recording is exported without asking which; otherwise one is chosen, and a cancel
    // ends here.
    QString recording = playback_->Path();
    if (recording.isEmpty()) {
        recording = chooseRecording_
                        ? chooseRecording_()
                        : QFileDialog::getOpenFileName(
                              host_.Window(), Translated(Phrase("recording", "Запись для экспорта в CSV")),
                              folder_, Translated(RecordingsFilter()));
    }
    if (recording.isEmpty()) return;
    const QString dir = chooseDirectory_
                            ? chooseDirectory_()
                            : QFileDialog::getExistingDirectory(
                                  host_.Window(), Translated(Phrase("recording", "Папка для файлов CSV")),
                                  QFileInfo(recording).absolutePath());
    if (dir.isEmpty()) return;
    ExportCsvFiles(recording, dir);
}

bool Recordings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_.Window() && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData() ? drop->mimeData()->urls() : QList<QUrl>();
        // Only a single local file is taken; anything else goes on to the window unhandled.
        if (urls.size() != 1 || !urls.first().isLocalFile()) return false;
        // Accepting on DragEnter as well lets the drop through; only the Drop opens the file.
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) OpenRecording(urls.first().toLocalFile());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
