#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "support/main_form_fixture.h"

namespace {

struct Shown {
    int count = 0;
    QString caption, text;
};

class DriverLoading : public MainFormFixture {
  protected:
    TMainForm& CreateWithoutTable(const QString& library) {
        form_ = std::make_unique<TMainForm>(nullptr, dirs_);
        form_->SetDriverLibraryNameForTest(library);
        form_->SetErrorBoxForTest([this](QWidget*, const QString& caption, const QString& text) {
            ++box.count;
            box.caption = caption;
            box.text = text;
        });
        return *form_;
    }
    Shown box;
};

TEST_F(DriverLoading, MissingLibraryShowsTheErrorAndClosesTheWindowWithoutACheck) {
    TMainForm& form = CreateWithoutTable("orv-no-such-driver");
    form.show();
    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(box.caption, "Orvantrix Control for WiFi");
    EXPECT_EQ(box.text, QString::fromUtf8("Перед первым запуском программы подключите") + QString(9, ' ') +
                            "\r\n" + QString::fromUtf8("устройство к USB и установите драйвер."));
    EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }, 5000));
    EXPECT_FALSE(form.initTimer->isActive());
    EXPECT_NE(form.windowTitle(), "Orvantrix Control for WiFi 1.3.0");
}

TEST_F(DriverLoading, IncompleteLibraryIsRefusedTheSameWay) {
    TMainForm& form = CreateWithoutTable(ORV_STUBDRIVER_DIR "/libftd2xx_partial.so");
    form.show();
    EXPECT_EQ(box.count, 1);
    EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }, 5000));
}

TEST_F(DriverLoading, WholeLibraryLoadsAndTheWindowStays) {
    TMainForm& form = CreateWithoutTable(ORV_STUBDRIVER_DIR "/libftd2xx.so");
    form.show();
    EXPECT_EQ(box.count, 0);
    EXPECT_TRUE(form.initTimer->isActive());
    EXPECT_EQ(form.windowTitle(), "Orvantrix Control for WiFi 1.3.0");
    WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.lblStatus->text(), "Устройство отключено");
}

}  // namespace
