// The main window's and the trend window's saved sizes are the desktop's own pixels, which do not change
// with its scale: this program runs at 100, 150 and 200 %, and at each a size read from the file is the
// window's size, and the window's size is what goes back into the file, neither multiplied nor divided by
// the scale. So a window closed at 200 % opens as large, in the desktop's units, at 100 %.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/main_form_fixture.h"
#include "trends/trend_window.h"
#include "trends/trends.h"

namespace {

using SavedSizes = MainFormFixture;

TEST_F(SavedSizes, AreTheDesktopsPixelsAtAnyScale) {
    WriteProgramSettings(
        "[COMMON]\r\nMainForm=100,200,820,530,0,0,0,0,0\r\n[TRENDS]\r\nWindow=150,250,700,420\r\nOpen=1\r\n");
    TMainForm& form = Show();
    EXPECT_EQ(form.size(), QSize(820, 530));
    ASSERT_TRUE(
        WaitUntil([&form] { return form.Charts().Window() && form.Charts().Window()->isVisible(); }, 5000));
    EXPECT_EQ(form.Charts().Window()->size(), QSize(700, 420));

    form.Charts().Window()->resize(640, 400);
    form.close();
    const QString saved = QString::fromUtf8(ReadFile(form.SettingsWritePath()));
    EXPECT_TRUE(saved.contains(QRegularExpression(QStringLiteral("MainForm=-?\\d+,-?\\d+,820,530,"))))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains(QRegularExpression(QStringLiteral("Window=-?\\d+,-?\\d+,640,400"))))
        << saved.toStdString();
}

}  // namespace
