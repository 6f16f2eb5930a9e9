// The main window's side of the device link: the header panels, the status line and the connected and
// disconnected states.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "app/bench_events.h"
#include "app/main_form.h"
#include "base/phrase.h"
#include "poll/poll_thread.h"
#include "recording/recordings.h"
#include "ui/shown_text.h"

namespace {

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The panels keep their designed size: a text wider than the panel in the installed font (a long serial
// number) is shown in a smaller size of the same font.
void FitHeaderFont(QLabel* panel) {
    QFont font = panel->font();
    font.setPointSize(12);
    const int room = panel->contentsRect().width() - 4;
    while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(panel->text()) > room) {
        font.setPointSize(font.pointSize() - 1);
    }
    panel->setFont(font);
}

}  // namespace

void TMainForm::ShowHeaderDash(QLabel* panel) {
    panel->setText(QStringLiteral("------"));
    FitHeaderFont(panel);
    SetTextColour(panel, Qt::red);
}

void TMainForm::ShowHeaderText(QLabel* panel, const QString& text) {
    panel->setText(text);
    FitHeaderFont(panel);
    SetTextColour(panel, QApplication::palette().color(QPalette::WindowText));
}

void TMainForm::ShowSerialNumber(const QString& text) {
    ShowHeaderText(SerNum, text);
    tracker_ = {text, {}, {}};  // a new tracker: its versions follow
}
void TMainForm::ShowFirmwareVersion(const QString& text) {
    ShowHeaderText(FVersion, text);
    tracker_.firmware = text;
}
void TMainForm::ShowHardwareVersion(const QString& text) {
    ShowHeaderText(HVersion, text);
    tracker_.hardware = text;
}

void TMainForm::ShowStatus(const QString& text, bool isError) {
    ShowText(lblStatus, text);
    lblStatus->Refit();
    SetTextColour(lblStatus, isError ? Qt::red : Qt::black);
    bench_events::Mark(QStringLiteral("status ") + text);
}

void TMainForm::ShowSlowLine(bool slow) {
    // Beside whatever else the tooltip says (the demonstration's socket).
    QStringList lines = SourceToolTip(lblStatus).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(DeviceLink::kSlowLineText);
    if (slow) lines << DeviceLink::kSlowLineText;
    ShowToolTip(lblStatus, lines.join(QLatin1Char('\n')));
}

bool TMainForm::PollThreadHoldsLink() const {
    return ActivePollThread != nullptr;
}

void TMainForm::SetConnectedState() {
    // Each selection follows the firmware on its own: off and greyed where the tracker lacks it, and
    // selectable again (still off) when a tracker that has it is identified.
    const struct {
        QCheckBox* box;
        std::uint32_t firstFirmware;
    } selections[] = {{cbPollOW, 305}, {cbPollCAN, 300}, {cbPollGPS, 307}};
    for (const auto& s : selections) {
        if (device_.FirmwareVersion < s.firstFirmware) {
            s.box->setChecked(false);
            s.box->setEnabled(false);
        } else {
            s.box->setEnabled(true);
        }
    }
    // The button is still disabled here, so its action is called, not clicked.
    if (cbAutoStartPoll->isChecked()) btnStartPollClick();
    btnStartPoll->setEnabled(true);
    ResetDisplay();
    ShowStatus(Phrase("window", "Устройство подключено"), false);
    if (recordings_) recordings_->TrackerIdentified();
    emit TrackerIdentified();
}

void TMainForm::SetDisconnectedState() {
    ShowHeaderDash(SerNum);
    ShowHeaderDash(FVersion);
    ShowHeaderDash(HVersion);
    btnStartPoll->setEnabled(false);
    if (auto* thread = qobject_cast<TPollThread*>(ActivePollThread)) {
        thread->Terminate();  // also wakes it from its wait
    } else if (ActivePollThread) {
        ActivePollThread->requestInterruption();
    }
    ShowStatus(Phrase("window", "Устройство отключено"), false);
    tracker_ = {};
    emit TrackerGone();
}

void TMainForm::RunDeviceCheck() {
    if (!live_) return;  // a recording plays: the tracker is left alone
    device_.CheckDevice(*this);
}
