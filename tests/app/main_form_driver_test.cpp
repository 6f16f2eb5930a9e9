#include <gtest/gtest.h>
#include <stdlib.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "device/kernel_serial_table.h"
#include "support/main_form_fixture.h"

namespace {

struct Shown {
    int count = 0;
    QString caption, text;
};

class DriverLoading : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Where the kernel binding is in use, it looks at an empty tree, not at this machine's ports.
        ASSERT_TRUE(roots_.isValid());
        setenv("ORV_SYSFS_ROOT", qPrintable(roots_.path()), 1);
        setenv("ORV_DEV_ROOT", qPrintable(roots_.path()), 1);
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        unsetenv("ORV_SYSFS_ROOT");
        unsetenv("ORV_DEV_ROOT");
    }

    // A window that loads FTDI's library by the name given. Unless told otherwise, the system has no
    // kernel binding, as on a platform without the kernel's FTDI serial ports.
    TMainForm& CreateWithoutTable(const QString& library, bool kernelBinding = false,
                                  DriverChoice choice = DriverChoice::Any) {
        form_ = std::make_unique<TMainForm>(nullptr, dirs_);
        form_->SetDriverLibrary(library);
        if (!kernelBinding) form_->SetKernelTableForTest(nullptr);
        form_->SetDriverChoice(choice);
        form_->SetErrorBoxForTest([this](QWidget*, const QString& caption, const QString& text) {
            ++box.count;
            box.caption = caption;
            box.text = text;
        });
        return *form_;
    }
    // The window is up and looking for the tracker: no box, and still there after its first checks.
    void ExpectRunning(TMainForm& form) {
        EXPECT_EQ(box.count, 0);
        EXPECT_TRUE(form.initTimer->isActive());
        EXPECT_EQ(form.windowTitle(), "Orvantrix Control for WiFi 1.3.0");
        WaitUntil([] { return false; }, 300);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.lblStatus->text(), "Устройство отключено");
    }
    void ExpectRefused(TMainForm& form) {
        EXPECT_EQ(box.count, 1);
        EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }, 5000));
        EXPECT_FALSE(form.initTimer->isActive());
    }

    QTemporaryDir roots_;
    Shown box;
};

TEST_F(DriverLoading, MissingLibraryWithoutKernelBindingShowsTheErrorAndClosesTheWindowWithoutACheck) {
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
    ExpectRefused(form);
}

TEST_F(DriverLoading, WholeLibraryLoadsAndTheWindowStays) {
    TMainForm& form = CreateWithoutTable(ORV_STUBDRIVER_DIR "/libftd2xx.so");
    form.show();
    ExpectRunning(form);
}

TEST_F(DriverLoading, MissingLibraryIsNoErrorWhereTheKernelBindingIs) {
    if (!KernelSerialTableAvailable()) GTEST_SKIP() << "no kernel binding on this platform";
    TMainForm& form = CreateWithoutTable("orv-no-such-driver", true);
    form.show();
    ExpectRunning(form);
}

// A search path with an empty element would make the loader look for FTDI's library in the working folder:
// the library is not loaded, the status line says why, and the kernel binding goes on alone.
TEST_F(DriverLoading, ASearchPathIntoTheWorkingFolderIsRefusedWithASentence) {
    if (!KernelSerialTableAvailable()) GTEST_SKIP() << "no kernel binding on this platform";
    const QByteArray previous = qgetenv("LD_LIBRARY_PATH");
    const bool had = qEnvironmentVariableIsSet("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", ORV_STUBDRIVER_DIR ":");
    TMainForm& form = CreateWithoutTable("ftd2xx", true);
    form.show();
    had ? qputenv("LD_LIBRARY_PATH", previous) : qunsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(box.count, 0);
    WaitUntil([] { return false; }, 300);  // past the first device check
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.lblStatus->text(), TMainForm::kSearchPathRefusedText);
    EXPECT_EQ(form.lblStatus->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(DriverLoading, ForcedD2xxWithoutTheLibraryIsRefusedThoughTheKernelBindingIs) {
    TMainForm& form = CreateWithoutTable("orv-no-such-driver", true, DriverChoice::D2xx);
    form.show();
    ExpectRefused(form);
}

TEST_F(DriverLoading, ForcedKernelWhereThereIsNoneIsRefusedThoughTheLibraryLoads) {
    TMainForm& form = CreateWithoutTable(ORV_STUBDRIVER_DIR "/libftd2xx.so", false, DriverChoice::Kernel);
    form.show();
    ExpectRefused(form);
}

}  // namespace
