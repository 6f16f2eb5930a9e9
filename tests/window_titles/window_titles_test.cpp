// Window titles exactly as the window system gets them: nothing appended to any window's caption.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

#include "app/about_form.h"
#include "app/exception_box.h"
#include "support/qt_printers.h"
#include "window_titles_fixture.h"
#include "x_window_name.h"

void WindowTitlesOnX::SetUp() {
    // The skip comes before the base SetUp, so no main window is made when there is no display.
    if (!noDisplay.isEmpty()) GTEST_SKIP() << "no X display to test on: " << noDisplay.toStdString();
    MainFormFixture::SetUp();
}

void WindowTitlesOnX::TearDown() {
    // The base TearDown runs only when its SetUp ran; a skipped test made nothing.
    if (noDisplay.isEmpty()) MainFormFixture::TearDown();
}

QString WindowTitlesOnX::TitleOnX(QWidget* window, const QString& expected) {
    // winId makes the native window if there is none yet, so the server has a window to name.
    const WId id = window->winId();
    // Polls until the server holds the expected name or 5000 ms pass, then reads once more, so a
    // mismatch shows the actual title in the failure.
    WaitUntil([&] { return XWindowName(id) == expected; }, 5000);
    return XWindowName(id);
}

WindowTitlesOnX::BoxSeen WindowTitlesOnX::SeeMessageBox(const std::function<void()>& open,
                                                        const QString& expected) {
    BoxSeen seen;
    // Started before open because open runs the box's modal loop and returns only after the box is
    // closed. The timer fires inside that loop every 20 ms, finds the visible box, reads its title
    // and text, and done() ends the loop.
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            look.stop();
            seen.title = TitleOnX(box, expected);
            seen.text = box->text();
            box->done(QMessageBox::Ok);
            return;
        }
    });
    look.start();
    open();
    return seen;
}

namespace {

const QString kMainCaption = QStringLiteral("Orvantrix Control for WiFi 1.3.0");
const QString kBoxCaption = QStringLiteral("Orvantrix Control for WiFi");

TEST_F(WindowTitlesOnX, MainWindowIsTheProductAndItsVersion) {
    TMainForm& form = Show();
    EXPECT_EQ(TitleOnX(&form, kMainCaption), kMainCaption);
}

TEST_F(WindowTitlesOnX, AboutWindowIsAboutTheProgramAlone) {
    TMainForm& form = Show();
    ASSERT_EQ(TitleOnX(&form, kMainCaption), kMainCaption);
    form.N9->trigger();
    ASSERT_NE(AboutForm, nullptr);
    EXPECT_EQ(TitleOnX(AboutForm, QStringLiteral("О программе")), QStringLiteral("О программе"));
}

TEST_F(WindowTitlesOnX, CalibrationAndExceptionBoxesCarryTheProductNameOnce) {
    TMainForm& form = Show();
    ASSERT_EQ(TitleOnX(&form, kMainCaption), kMainCaption);

    // With no device connected, the calibrate click shows a message box instead of calibrating.
    const BoxSeen calibration = SeeMessageBox([&form] { form.btnMMACalibrateClick(); }, kBoxCaption);
    EXPECT_EQ(calibration.text, QStringLiteral("Устройство не подключено."));
    EXPECT_EQ(calibration.title, kBoxCaption);

    const BoxSeen exception = SeeMessageBox(
        [] { ShowExceptionBox(std::make_exception_ptr(std::runtime_error("сбой"))); }, kBoxCaption);
    EXPECT_EQ(exception.text, QStringLiteral("сбой"));
    EXPECT_EQ(exception.title, kBoxCaption);
}

}  // namespace
