/*
 * Adapts the main form to the RecordingHost interface. Most methods hand straight through to the
 * form or read its widgets. Two of them rearrange the central widget's layout, and SetTitleNote
 * keeps the bare window title in title_ while a note follows it.
 */
#include "app/window_recording_host.h"

#include <QBoxLayout>
#include <QLabel>

#include "app/main_form.h"
#include "base/phrase.h"
#include "ui/shown_text.h"

QMainWindow* WindowRecordingHost::Window() {
    return &form_;
}

QMenu* WindowRecordingHost::FileMenu() {
    return form_.N1;
}

QAction* WindowRecordingHost::ExitAction() {
    return form_.mExit;
}

void WindowRecordingHost::PlaceUnderTabs(QWidget* widget) {
    // Works only when the central layout is a box layout. The widget goes right after the tab
    // control. If the tab control is not in that layout, indexOf gives -1 and the widget goes to
    // the top.
    auto* column = qobject_cast<QBoxLayout*>(form_.centralWidget()->layout());
    if (column) column->insertWidget(column->indexOf(form_.PageControl1) + 1, widget);
}

void WindowRecordingHost::PlaceOnStatusLine(QWidget* widget) {
    // The status line's own label keeps its place and texts; the state stands at its right.
    auto* column = qobject_cast<QBoxLayout*>(form_.centralWidget()->layout());
    if (!column) return;
    // The label is taken out and then put back at its old index, now inside a row. Stretch 1 gives
    // it the spare width and pushes the new widget to the right edge.
    const int at = column->indexOf(form_.lblStatus);
    column->removeWidget(form_.lblStatus);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(form_.lblStatus, 1);
    row->addWidget(widget);
    // A label placed here takes the status label's font, so both read alike.
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setFont(form_.lblStatus->font());
    column->insertLayout(at, row);
}

DriverPort& WindowRecordingHost::Port() {
    return form_.Device().Port();
}

WindowDisplay& WindowRecordingHost::Display() {
    return form_.Display();
}

QWidget* WindowRecordingHost::FindControl(const QString& name) {
    return form_.FindControl(name);
}

std::optional<RecordingIdentity> WindowRecordingHost::LiveIdentity() {
    DeviceLink& device = form_.Device();
    const std::optional<BindingKind> binding = device.BindingInUse();
    // No identity without a connection and a binding in use.
    if (!device.Connected || !binding) return std::nullopt;
    RecordingIdentity identity;
    identity.tracker = form_.SerNum->text();
    identity.firmware = form_.FVersion->text();
    identity.hardware = form_.HVersion->text();
    // Any binding other than Kernel is reported as "d2xx".
    identity.binding = *binding == BindingKind::Kernel ? QStringLiteral("kernel") : QStringLiteral("d2xx");
    return identity;
}

void WindowRecordingHost::ResetDisplay() {
    form_.ResetDisplay();
}

void WindowRecordingHost::ShowIdentity(const RecordingIdentity& identity) {
    // An empty field is shown as dashes rather than left blank.
    const auto text = [](const QString& value) { return value.isEmpty() ? QStringLiteral("------") : value; };
    form_.ShowSerialNumber(text(identity.tracker));
    form_.ShowFirmwareVersion(text(identity.firmware));
    form_.ShowHardwareVersion(text(identity.hardware));
}

void WindowRecordingHost::ShowStatus(const QString& text, bool isError) {
    form_.ShowStatus(text, isError);
}

void WindowRecordingHost::SetTitleNote(const QString& note) {
    // The first note saves the bare title, and later notes reuse it, so notes replace each other
    // instead of piling up. An empty note restores the title and clears the copy, so the next note
    // reads the title afresh.
    if (title_.isEmpty()) title_ = form_.windowTitle();
    ShowWindowTitle(&form_, note.isEmpty() ? title_ : Phrase("window", "%1 — %2").arg(title_, note));
    if (note.isEmpty()) title_.clear();
}

void WindowRecordingHost::Message(QMessageBox::Icon icon, const QString& text) {
    form_.ShowMessageBox(icon, text);
}

bool WindowRecordingHost::PollingRuns() {
    // Polling counts as running while the form holds an active poll thread.
    return form_.ActivePollThread != nullptr;
}

void WindowRecordingHost::StopPollingThen(std::function<void()> then) {
    form_.StopPollingThen(std::move(then));
}

void WindowRecordingHost::SetLive(bool live) {
    form_.SetLive(live);
}
