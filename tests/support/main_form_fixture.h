#pragma once
// A main window on a bus with no devices, with its settings in private temporary directories.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/main_form.h"
#include "support/test_clocks.h"

class MainFormFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file beside the "program" with these bytes.
    void WriteProgramSettings(const QByteArray& bytes);
    QByteArray ReadFile(const QString& path) const;
    // Creates the window (with dirs_ unless given) and shows it.
    TMainForm& Show();
    TMainForm& Create();

    QTemporaryDir programDir_;
    QTemporaryDir userDir_;
    SettingsDirs dirs_;
    ShiftedClock clock_;  // the window's tick counter
    std::unique_ptr<TMainForm> form_;
};

// Runs the event loop until done() holds or timeoutMs pass; the result is done()'s last answer.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);
