/*
 * Gives each test fresh program and user settings folders and a main window on the empty bus,
 * driven by clock_. TearDown closes and frees the window and any About window before the next
 * test.
 */
#include "support/main_form_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "app/about_form.h"
#include "app/program_version.h"
#include "support/empty_bus.h"

void MainFormFixture::SetUp() {
    // A failed ASSERT returns from SetUp, and the test body is then skipped.
    ASSERT_TRUE(programDir_.isValid());
    ASSERT_TRUE(userDir_.isValid());
    dirs_ = {programDir_.path(), userDir_.path()};
    ReadProgramVersion();
}

void MainFormFixture::TearDown() {
    if (form_) form_->close();
    form_.reset();
    delete AboutForm;
    QCoreApplication::processEvents();
}

void MainFormFixture::WriteProgramSettings(const QByteArray& bytes) {
    QFile file(QDir(programDir_.path()).filePath(TMainForm::kSettingsFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray MainFormFixture::ReadFile(const QString& path) const {
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TMainForm& MainFormFixture::Create() {
    form_ = std::make_unique<TMainForm>(EmptyBusApi(), dirs_, &clock_);
    return *form_;
}

TMainForm& MainFormFixture::Show() {
    if (!form_) Create();
    form_->show();
    QCoreApplication::processEvents();
    return *form_;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // On timeout done() is asked once more, so a condition met during the last spin still
        // counts.
        if (timer.elapsed() > timeoutMs) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}
