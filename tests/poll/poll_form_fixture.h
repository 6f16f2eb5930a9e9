#pragma once
// The real main window on the in-process tracker simulator, settings in a temporary directory, message
// boxes recorded instead of shown.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/find_control.h"
#include "app/main_form.h"
#include "ui/poll_indicator.h"
#include "core/sim_api.h"
#include "poll/poll_thread.h"
#include "support/qt_printers.h"
#include "support/test_clocks.h"

struct ShownBox {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

class PollFormFixture : public ::testing::Test {
  protected:
    // Tests may change the tracker before the window starts.
    virtual sim::TrackerConfig Tracker() {
        sim::TrackerConfig config;
        config.seed = 7;
        return config;
    }

    // Tests may put devices on the bus ahead of the tracker (they list before it).
    virtual void AddDevicesAhead() {}
    // The driver table the window uses.
    virtual const D2xxApi* Api() { return &sim::Table(); }

    void SetUp() override {
        sim::ResetBus();
        AddDevicesAhead();
        tracker = sim::AddTracker(Tracker());
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<TMainForm>(Api(), SettingsDirs{dir.path(), dir.path()}, &clock);
        form->SetMessageBoxForTest(
            [this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
                boxes.push_back({icon, caption, text});
            });
        form->show();
    }

    void TearDown() override {
        form.reset();
        sim::ResetBus();
    }

    // Waits (serving the window) until the tracker is identified and the poll button is usable.
    void WaitConnected() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->btnStartPoll->isEnabled(); }, 5000));
        sim::ClearCommandLog(tracker);
    }

    void Select(bool inputs, bool lls = false, bool can = false, bool ow = false, bool gps = false) {
        form->cbPollInputs->setChecked(inputs);
        form->cbPollLLS->setChecked(lls);
        form->cbPollCAN->setChecked(can);
        form->cbPollOW->setChecked(ow);
        form->cbPollGPS->setChecked(gps);
    }

    bool Polling() const { return form->ActivePollThread != nullptr; }

    // Starts polling and waits until the poll thread has greeted the tracker.
    void StartPolling() {
        QTest::mouseClick(form->btnStartPoll, Qt::LeftButton);
        ASSERT_TRUE(Polling());
    }

    // Stops polling and waits (serving the window) until the thread has ended.
    bool StopPolling() {
        if (Polling()) QTest::mouseClick(form->btnStartPoll, Qt::LeftButton);
        return QTest::qWaitFor([this] { return !Polling(); }, 5000);
    }

    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const sim::LogEntry& entry : sim::CommandLog(tracker)) commands.push_back(entry.command);
        return commands;
    }

    int CountOf(const std::string& command) const {
        const auto commands = Commands();
        return static_cast<int>(std::count(commands.begin(), commands.end(), command));
    }

    // Waits until the tracker has received command at least n times.
    bool WaitForCommand(const std::string& command, int n = 1, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return CountOf(command) >= n; }, timeoutMs);
    }

    QString Status() const { return form->lblStatus->text(); }
    QColor StatusColour() const { return form->lblStatus->palette().color(QPalette::WindowText); }
    QString Text(const char* name) const {
        auto* label = qobject_cast<QLabel*>(form->FindControl(QString::fromLatin1(name)));
        return label ? label->text() : QStringLiteral("<none>");
    }
    QCheckBox* Output(int n) const {
        return qobject_cast<QCheckBox*>(form->FindControl(NumberedName(QStringLiteral("cbdOut"), n)));
    }

    ShiftedClock clock;  // the window's and the poll thread's tick counter
    QTemporaryDir dir;
    sim::DeviceId tracker = 0;
    std::unique_ptr<TMainForm> form;
    std::vector<ShownBox> boxes;
};

// Index of the first occurrence of command at or after from, or -1.
inline int IndexOf(const std::vector<std::string>& commands, const std::string& command, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(commands.size()); ++i) {
        if (commands[static_cast<std::size_t>(i)] == command) return i;
    }
    return -1;
}
