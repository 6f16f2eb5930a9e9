// Polling from the main window: the poll button, the end of a poll run, the accelerometer calibration,
// and closing the window while a poll thread runs.
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "app/inputs_page.h"
#include "app/main_form.h"
#include "base/phrase.h"
#include "groups/all/all_groups.h"
#include "groups/can/can_tab.h"
#include "groups/gps/gps_tab.h"
#include "groups/inputs/inputs_names.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_names.h"
#include "groups/lls/lls_tab.h"
#include "groups/onewire/onewire_tab.h"
#include "poll/poll_thread.h"
#include "ui/find_control.h"
#include "ui/shown_text.h"

namespace {

struct EndText {
    const char* text;
    bool error;
};

// Indexed by the poll thread's end code.
constexpr EndText kEndTexts[] = {
    {QT_TRANSLATE_NOOP("window", "Опрос завершен"), false},
    {QT_TRANSLATE_NOOP("window", "Ошибка при открытии устройства"), true},
    {QT_TRANSLATE_NOOP("window", "Устройство не отвечает"), true},
};

}  // namespace

void TMainForm::SetUpPolling() {
    const auto show = [this](const DecodedView& view) { display_->Show(view); };
    btnMMACalibrate = BuildInputsPage(Inputs, show);
    connect(btnMMACalibrate, &QPushButton::clicked, this, &TMainForm::btnMMACalibrateClick);
    BuildGpsTab(GPSTab);
    BuildLlsTab(LLSSensors, show);
    BuildOneWireTab(OWTab, show);
    // Every change of the box counts, also one made by the program (the settings, a test), as a click would.
    connect(cbPollLLS, &QCheckBox::toggled, this, &TMainForm::cbPollLLSClick);
    BuildCanTab(TabSheet1);
    for (int n = 1; n <= 2; ++n) {
        outputBoxes_[static_cast<std::size_t>(n - 1)] =
            qobject_cast<QCheckBox*>(::FindControl(inputs::Output(n), Inputs));
    }
    // The poll thread syncs the selections when one changes rather than looking every 50 ms.
    for (QCheckBox* box :
         {cbPollInputs, cbPollLLS, cbPollCAN, cbPollOW, cbPollGPS, outputBoxes_[0], outputBoxes_[1]}) {
        if (box) connect(box, &QCheckBox::toggled, this, &TMainForm::SelectionChanged);
    }
    // Once the window is closing, the port's waits end early and the poll thread goes straight to its
    // closing exchanges.
    device_.Port().SetAbortFlag(&closing_);
}

TPollThread* TMainForm::PollThread() const {
    return static_cast<TPollThread*>(ActivePollThread);
}

void TMainForm::SetLlsAddressEditsEnabled(bool enabled) {
    for (int n = 1; n <= 8; ++n) {
        if (QWidget* edit = ::FindControl(lls::Address(n), LLSSensors)) {
            edit->setEnabled(enabled);
        }
    }
}

void TMainForm::SelectionChanged() {
    if (auto* thread = qobject_cast<TPollThread*>(ActivePollThread)) thread->SelectionsChanged();
}

void TMainForm::cbPollLLSClick() {
    // Locked exactly while a poll thread runs with LLS ticked: they then show the addresses last sent.
    SetLlsAddressEditsEnabled(!(ActivePollThread && cbPollLLS->isChecked()));
}

void TMainForm::btnStartPollClick() {
    if (TPollThread* running = PollThread()) {
        // The thread finishes its pass and closes the link; PollEnded completes the stop.
        running->Terminate();
        btnStartPoll->setEnabled(false);
        return;
    }
    if (closing_) return;

    ResetDisplay();
    if (!cbPollInputs->isChecked() && !cbPollLLS->isChecked() && !cbPollOW->isChecked() &&
        !cbPollCAN->isChecked() && !cbPollGPS->isChecked()) {
        ShowStatus(Phrase("window", "Ничего не выбрано для опроса"), true);
        return;
    }
    if (cbPollLLS->isChecked()) SetLlsAddressEditsEnabled(false);

    auto* thread = new TPollThread(device_.Port(), *this, AllGroupSteps(), clock_, device_.HardwareVersion,
                                   device_.FirmwareVersion);
    ActivePollThread = thread;
    connect(thread, &QThread::finished, this, &TMainForm::PollEnded);
    thread->PollInputs = cbPollInputs->isChecked();
    thread->PollLls = cbPollLLS->isChecked();
    thread->PollCan = cbPollCAN->isChecked();
    thread->PollOw = cbPollOW->isChecked();
    thread->PollGps = cbPollGPS->isChecked();
    thread->LLSAddress = ReadLlsAddresses();
    // The poll thread holds the link from now on; the calibration would need it too.
    btnMMACalibrate->setEnabled(false);
    thread->start(QThread::NormalPriority);
    ShowText(btnStartPoll, Phrase("window", "Остановить опрос"));
    ShowStatus(Phrase("window", "Опрос запущен"), false);
}

void TMainForm::PollEnded() {
    TPollThread* thread = PollThread();
    if (!thread) return;
    thread->AcquireHandOver();
    ShowText(btnStartPoll, Phrase("window", "Включить опрос"));
    btnStartPoll->setEnabled(true);
    const std::int32_t code = thread->EndCode;
    const EndText& end = kEndTexts[code >= 0 && code <= 2 ? code : 2];
    ShowStatus(Phrase("window", end.text), end.error);
    ActivePollThread = nullptr;
    SetLlsAddressEditsEnabled(true);
    btnMMACalibrate->setEnabled(true);
    thread->deleteLater();
    if (closing_) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    } else if (afterPollEnds_) {
        const std::function<void()> then = std::move(afterPollEnds_);
        afterPollEnds_ = nullptr;
        then();
    }
}

void TMainForm::StopPollingThen(std::function<void()> then) {
    if (!PollThread()) {
        then();
        return;
    }
    afterPollEnds_ = std::move(then);
    if (btnStartPoll->isEnabled()) btnStartPollClick();  // not yet asked to stop
}

bool TMainForm::ReadyToClose(QCloseEvent* event) {
    TPollThread* thread = PollThread();
    if (!thread) return true;
    // The thread skips the rest of its pass and says goodbye to the tracker; PollEnded closes the window
    // again. The window keeps serving the thread's display calls meanwhile, so neither waits for the other.
    closing_ = true;
    thread->Terminate();
    btnStartPoll->setEnabled(false);
    event->ignore();
    return false;
}

void TMainForm::ShutDownPolling() {
    TPollThread* thread = PollThread();
    if (!thread) return;
    closing_ = true;
    disconnect(thread, nullptr, this, nullptr);
    thread->Terminate();
    // The thread may be waiting for a display call on this window: run those while waiting for it.
    while (!thread->wait(10)) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    thread->AcquireHandOver();
    ActivePollThread = nullptr;
    delete thread;
}

void TMainForm::ShowMessage(QMessageBox::Icon icon, const QString& text) {
    if (messageBox_) {
        messageBox_(icon, kCaption, Translated(text));
        return;
    }
    QMessageBox box(icon, kCaption, Translated(text), QMessageBox::Ok, this);
    box.exec();
}

void TMainForm::btnMMACalibrateClick() {
    if (ActivePollThread) return;  // the poll thread holds the link
    if (!device_.OpenDevice()) {
        ShowMessage(QMessageBox::Critical, Phrase("window", "Устройство не подключено."));
        return;
    }
    device_.Port().SendCommand("MMA_CALIBRATE");
    char reply[7] = {};
    const std::uint32_t got = device_.Port().ReadRaw(reply, sizeof reply);
    const bool started = got == sizeof reply && std::memcmp(reply, "STARTED", sizeof reply) == 0;
    // Closed before the box: the box's own event loop may run a device check, which opens the link.
    device_.CloseDevice();
    if (started)
        ShowMessage(QMessageBox::Information, Phrase("window", "Калибровка акселерометра запущена."));
}

Selections TMainForm::ReadSelections() {
    Selections selections;
    for (std::size_t i = 0; i < outputBoxes_.size(); ++i) {
        selections.outputs[i] = outputBoxes_[i] && outputBoxes_[i]->isChecked();
    }
    selections.can = cbPollCAN->isChecked();
    selections.inputs = cbPollInputs->isChecked();
    selections.lls = cbPollLLS->isChecked();
    selections.ow = cbPollOW->isChecked();
    selections.gps = cbPollGPS->isChecked();
    return selections;
}

std::array<std::int32_t, 8> TMainForm::ReadLlsAddresses() {
    std::array<std::int32_t, 8> addresses{};
    for (int n = 1; n <= lls::kSensorCount; ++n) {
        auto* edit = qobject_cast<QLineEdit*>(::FindControl(lls::Address(n), LLSSensors));
        addresses[static_cast<std::size_t>(n - 1)] = edit ? LlsAddressFromText(edit->text()) : 0;
    }
    return addresses;
}
