#pragma once
// The check list on a host of the test's own: views handed to its listeners with a hand-set time, the
// tracker, LLS addresses and playback it says, and the polling asked of it noted; dialogs answered by the
// test.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "checks/check_host.h"
#include "checks/check_window.h"
#include "groups/all/all_groups.h"

class FakeCheckHost : public checks::CheckHost {
  public:
    ReadingListeners& Listeners() override { return listeners; }
    checks::TrackerIdentity Tracker() const override { return tracker; }
    std::array<std::int32_t, 8> LlsAddresses() override { return lls; }
    std::optional<QString> PlaybackFile() const override { return playback; }
    void StartPolling(const QStringList& tabs) override {
        polled = tabs;
        ++starts;
    }
    void StopPolling() override { ++stops; }

    ReadingListeners listeners;
    checks::TrackerIdentity tracker{QStringLiteral("OV000042"), QStringLiteral("3.09"), QStringLiteral("4")};
    std::array<std::int32_t, 8> lls{};
    std::optional<QString> playback;
    QStringList polled;
    int starts = 0, stops = 0;
};

class CheckWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        window_ = std::make_unique<checks::CheckWindow>(host_, AllReadings());
        checks::CheckWindow::Dialogs dialogs;
        dialogs.chooseFile = [this](checks::CheckWindow::FileQuestion, const QString& suggested) {
            suggested_ = suggested;
            return chosen_;
        };
        dialogs.confirm = [this](const QString& text) {
            questions_ << text;
            return agree_;
        };
        dialogs.message = [this](const QString& text) { messages_ << text; };
        window_->SetDialogsForTest(dialogs);
    }
    void TearDown() override {
        window_.reset();
        QCoreApplication::processEvents();
    }

    // The view reaches the list as the display hands it over, and the list is redrawn as the window's
    // thread gets back to its events.
    void Show(const DecodedView& view, ReadingTime time) {
        host_.listeners.Notify(view, time);
        QCoreApplication::processEvents();
    }
    QTreeWidget* Rules() const { return window_->findChild<QTreeWidget*>(QStringLiteral("lvCheckRules")); }
    // The row of the rule titled title, or nullptr.
    QTreeWidgetItem* Row(const QString& title) const {
        for (int i = 0; i < Rules()->topLevelItemCount(); ++i) {
            if (Rules()->topLevelItem(i)->text(0) == title) return Rules()->topLevelItem(i);
        }
        return nullptr;
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    FakeCheckHost host_;
    QTemporaryDir dir_;
    std::unique_ptr<checks::CheckWindow> window_;
    QString chosen_;     // what the file dialog answers
    QString suggested_;  // what it was offered
    bool agree_ = false;
    QStringList questions_, messages_;
};

// The text of a PDF file as pdftotext reads it (pages separated by form feeds); empty when it cannot.
inline QString PdfText(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// pdfinfo's "Pages:" and "Page size:" lines.
inline QString PdfInfo(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {path});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}
