// Which driver binding finds the tracker, on the real window: FTDI's library (the in-process simulator
// behind a spy) first, then the kernel's serial ports (the built-in table on the simulator's
// pseudo-terminals, or on a fake sysfs tree). What the status line says when neither finds a usable one.
#include <errno.h>
#include <stdlib.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>

#include "core/pty_ports.h"
#include "core/sim_api.h"
#include "device/kernel_serial_table.h"
#include "device/serial_port.h"
#include "support/d2xx_spy.h"
#include "support/fake_sysfs.h"
#include "support/main_form_fixture.h"
#include "support/port_lock_holder.h"
#include "support/qt_printers.h"
#include "support/quiet_tracker.h"
#include "support/test_pty.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGenerousMs = 15000;  // an identification on the serial port waits out two read time-outs
const QString kConnected = QStringLiteral("Устройство подключено");
const QString kDisconnected = QStringLiteral("Устройство отключено");

int refusal = 0;
int RefusingOpen(const char*, int) {
    errno = refusal;
    return -1;
}

class WindowBindingTest : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        ASSERT_TRUE(roots_.isValid());
        sim::ResetBus();
        fs::create_directories(sysfs_);
        fs::create_directories(dev_);
        setenv("ORV_SYSFS_ROOT", sysfs_.c_str(), 1);
        setenv("ORV_DEV_ROOT", dev_.c_str(), 1);
    }

    void TearDown() override {
        MainFormFixture::TearDown();
        if (ptys_) ptys_->Stop();
        SetSerialOpenFunction(nullptr);
        unsetenv("ORV_SYSFS_ROOT");
        unsetenv("ORV_DEV_ROOT");
        sim::ResetBus();
    }

    sim::DeviceId AddTracker() { return AddQuietTracker("OV000042", 3, 9); }

    // Every device on the simulated bus also on a serial port of the kernel's driver, as ftdi_sio makes
    // it: held open by that driver, so FTDI's library cannot open it and lists it without its description.
    void ServeOnSerialPorts() {
        sim::SetListOpenWithoutDescription(true);
        ptys_ = std::make_unique<sim::PtyPorts>(sysfs_.string(), dev_.string());
        std::string error;
        ASSERT_TRUE(ptys_->Start(&error)) << error;
        ASSERT_TRUE(WaitUntil([this] { return ptys_->Ports().size() == sim::Devices().size(); }, 5000));
    }

    // A port that only the kernel binding lists: the tracker's product text, its far side held by the test.
    void AddKernelOnlyTrackerPort() {
        FakeSysfs tree(sysfs_.string());
        FakeSysfs::UsbSerialPort port;
        port.tty = "ttyUSB0";
        port.usbPath = "1-9";
        port.product = "Orvantrix WiFi";
        port.serial = "KERNEL01";
        tree.AddUsbSerialPort(port);
        ASSERT_TRUE(pty_.Ok());
        fs::create_symlink(pty_.PortPath(), dev_ / "ttyUSB0");
    }

    void RefuseSerialOpens(int error) {
        refusal = error;
        SetSerialOpenFunction(&RefusingOpen);
    }

    TMainForm& ShowWith(DriverChoice choice) {
        form_ = std::make_unique<TMainForm>(&spy::Install(), dirs_, &clock_);
        form_->SetKernelTableForTest(&KernelSerialTable());
        form_->SetDriverChoice(choice);
        return Show();
    }

    bool StatusBecomes(const QString& text) {
        return WaitUntil([&] { return form_->lblStatus->text() == text; }, kGenerousMs);
    }
    bool StatusIsError() const {
        return form_->lblStatus->palette().color(QPalette::WindowText) == QColor(Qt::red);
    }
    std::optional<BindingKind> InUse() const { return form_->Device().BindingInUse(); }

    static int CountOf(sim::DeviceId device, const std::string& command) {
        int n = 0;
        for (const sim::LogEntry& entry : sim::CommandLog(device)) n += entry.command == command ? 1 : 0;
        return n;
    }

    QTemporaryDir roots_;
    const fs::path sysfs_ = fs::path(roots_.filePath("sys").toStdString());
    const fs::path dev_ = fs::path(roots_.filePath("dev").toStdString());
    std::unique_ptr<sim::PtyPorts> ptys_;
    TestPty pty_;
};

TEST_F(WindowBindingTest, FtdiLibraryIsAskedFirst) {
    AddTracker();
    AddKernelOnlyTrackerPort();
    TMainForm& form = ShowWith(DriverChoice::Any);
    ASSERT_TRUE(StatusBecomes(kConnected));
    EXPECT_EQ(InUse(), BindingKind::Ftdi);
    EXPECT_EQ(form.SerNum->text(), "OV000042");
    EXPECT_EQ(pty_.Receive(std::chrono::milliseconds(200)), "") << "nothing went to the kernel's port";
}

TEST_F(WindowBindingTest, TrackerThatFtdiListsUnnamedIsFoundByTheKernelBindingWithItsName) {
    const sim::DeviceId tracker = AddTracker();
    sim::AddDevice("FT232R USB UART", "A50285BI");
    ServeOnSerialPorts();
    TMainForm& form = ShowWith(DriverChoice::Any);
    ASSERT_TRUE(StatusBecomes(kConnected));
    EXPECT_FALSE(StatusIsError());
    EXPECT_EQ(InUse(), BindingKind::Kernel);
    EXPECT_EQ(form.SerNum->text(), "OV000042");
    EXPECT_EQ(form.FVersion->text(), "3.09");
    EXPECT_EQ(form.HVersion->text(), "4");
    EXPECT_TRUE(spy::Snapshot().opens.empty()) << "FTDI's unnamed devices are left alone once it is found";

    // Polled through the port that found it.
    form.cbPollInputs->setChecked(true);
    form.btnStartPoll->click();
    ASSERT_NE(form.ActivePollThread, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return CountOf(tracker, "INPUTS_TEST") >= 3; }, kGenerousMs));
    form.btnStartPoll->click();
    EXPECT_TRUE(WaitUntil([&] { return form.ActivePollThread == nullptr; }, kGenerousMs));
    EXPECT_EQ(CountOf(tracker, "STOP_CONTROL"), 1);
}

struct ForcedCase {
    const char* name;
    DriverChoice choice;
    const QString* status;
    std::optional<BindingKind> inUse;
    bool ftdiAsked;
};

void PrintTo(const ForcedCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowForcedBinding : public WindowBindingTest, public ::testing::WithParamInterface<ForcedCase> {};

// The tracker as ftdi_sio holds it: unusable to FTDI's library, found by the kernel binding.
TEST_P(WindowForcedBinding, OnlyTheChosenBindingIsAsked) {
    const ForcedCase& c = GetParam();
    const sim::DeviceId tracker = AddTracker();
    ServeOnSerialPorts();
    ShowWith(c.choice);
    ASSERT_TRUE(StatusBecomes(*c.status)) << form_->lblStatus->text().toStdString();
    EXPECT_EQ(InUse(), c.inUse);
    EXPECT_EQ(spy::Snapshot().counts > 0, c.ftdiAsked);
    EXPECT_EQ(CountOf(tracker, "FL_READ_VERSION$"), c.inUse ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choice, WindowForcedBinding,
    ::testing::Values(ForcedCase{"Any", DriverChoice::Any, &kConnected, BindingKind::Kernel, true},
                      ForcedCase{"D2xx", DriverChoice::D2xx, &DeviceLink::kUnnamedBusyText, std::nullopt,
                                 true},
                      ForcedCase{"Kernel", DriverChoice::Kernel, &kConnected, BindingKind::Kernel, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowBindingTest, ForcedKernelPassesOverATrackerThatFtdiCouldUse) {
    const sim::DeviceId tracker = AddTracker();
    AddKernelOnlyTrackerPort();
    TMainForm& form = ShowWith(DriverChoice::Kernel);
    // The test's side of the port does not answer: found there, not identified.
    ASSERT_TRUE(StatusBecomes(QStringLiteral("Ошибка чтения версии прошивки")));
    EXPECT_EQ(form.SerNum->text(), "KERNEL01");
    EXPECT_EQ(InUse(), BindingKind::Kernel);
    EXPECT_TRUE(sim::CommandLog(tracker).empty());
}

enum class Setup {
    KernelPortLockedElsewhere,  // the tracker's port, held by another process
    KernelPortNoAccess,         // the tracker's port, refused with EACCES
    FtdiUnnamedHeld,            // FTDI's library lists the tracker unnamed and cannot open it; no port
    FtdiTrackerInUse,           // FTDI's library lists the tracker, which another program has open
    FtdiListFails,              // FTDI's library cannot count its devices; no port
    FtdiListFailsPortBusy,      // ... and the kernel's tracker port is refused with EBUSY
    Nothing,
};

struct CauseCase {
    const char* name;
    Setup setup;
    QString status;
    bool isError;
};

void PrintTo(const CauseCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowNoUsableTracker : public WindowBindingTest, public ::testing::WithParamInterface<CauseCase> {
  protected:
    void TearDown() override {
        if (elsewhere_) sim::Table().FT_Close(elsewhere_);
        holder_.reset();
        WindowBindingTest::TearDown();
    }

    d2xx::Handle elsewhere_ = nullptr;
    std::unique_ptr<PortLockHolder> holder_;
};

TEST_P(WindowNoUsableTracker, StatusLineNamesTheCause) {
    const CauseCase& c = GetParam();
    switch (c.setup) {
        case Setup::KernelPortLockedElsewhere:
            AddTracker();
            ServeOnSerialPorts();
            holder_ = std::make_unique<PortLockHolder>((dev_ / "ttyUSB0").string());
            ASSERT_TRUE(holder_->Holds());
            break;
        case Setup::KernelPortNoAccess:
            AddTracker();
            ServeOnSerialPorts();
            RefuseSerialOpens(EACCES);
            break;
        case Setup::FtdiUnnamedHeld:
            sim::SetOpenFailure(AddTracker(), d2xx::kDeviceNotOpened);
            break;
        case Setup::FtdiTrackerInUse:
            AddTracker();
            ASSERT_EQ(sim::Table().FT_Open(0, &elsewhere_), d2xx::kOk);
            break;
        case Setup::FtdiListFails:
            sim::SetListFailure(d2xx::kOtherError);
            break;
        case Setup::FtdiListFailsPortBusy:
            sim::SetListFailure(d2xx::kOtherError);
            AddKernelOnlyTrackerPort();
            RefuseSerialOpens(EBUSY);
            break;
        case Setup::Nothing:
            break;
    }
    TMainForm& form = ShowWith(DriverChoice::Any);
    ASSERT_TRUE(WaitUntil([&] { return !form.initTimer->isActive(); }, 5000));
    EXPECT_TRUE(StatusBecomes(c.status)) << form.lblStatus->text().toStdString();
    EXPECT_EQ(StatusIsError(), c.isError);
    EXPECT_EQ(InUse(), std::nullopt);
    EXPECT_FALSE(form.btnStartPoll->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, WindowNoUsableTracker,
    ::testing::Values(CauseCase{"KernelPortLockedByAnotherProcess", Setup::KernelPortLockedElsewhere,
                                DeviceLink::kKernelPortBusyText, true},
                      CauseCase{"KernelPortWithoutAccessRights", Setup::KernelPortNoAccess,
                                DeviceLink::kKernelPortNoAccessText, true},
                      CauseCase{"FtdiListsTheTrackerUnnamedAndHeld", Setup::FtdiUnnamedHeld,
                                DeviceLink::kUnnamedBusyText, true},
                      CauseCase{"FtdiTrackerOpenInAnotherProgram", Setup::FtdiTrackerInUse,
                                DeviceLink::kTrackerBusyText, true},
                      CauseCase{"FtdiCannotListAndNoPort", Setup::FtdiListFails,
                                DeviceLink::DriverListFailedText(18), true},
                      CauseCase{"FtdiCannotListAndThePortIsBusy", Setup::FtdiListFailsPortBusy,
                                DeviceLink::kKernelPortBusyText, true},
                      CauseCase{"NoTrackerAnywhere", Setup::Nothing, kDisconnected, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A second opener of the tracker's port that takes its lock, in another process, gets status 3; once it
// lets go, the tracker is found.
TEST_F(WindowBindingTest, PortHeldByAnotherProcessIsBusyUntilReleased) {
    AddTracker();
    ServeOnSerialPorts();
    PortLockHolder holder((dev_ / "ttyUSB0").string());
    ASSERT_TRUE(holder.Holds());
    d2xx::Handle handle = nullptr;
    EXPECT_EQ(KernelSerialTable().FT_Open(0, &handle), d2xx::kDeviceNotOpened);
    EXPECT_EQ(handle, nullptr);

    TMainForm& form = ShowWith(DriverChoice::Any);
    ASSERT_TRUE(StatusBecomes(DeviceLink::kKernelPortBusyText));
    holder.Release();
    form.OnDeviceChange();  // the lists did not change: the notice of the other program's end
    EXPECT_TRUE(StatusBecomes(kConnected));
    EXPECT_EQ(InUse(), BindingKind::Kernel);
}

// Found on the kernel's port, the tracker is probed there alone, also when FTDI's library starts listing it
// by name again.
TEST_F(WindowBindingTest, KnownTrackerIsProbedOnlyOnTheBindingThatFoundIt) {
    const sim::DeviceId tracker = AddTracker();
    ServeOnSerialPorts();
    ShowWith(DriverChoice::Any);
    ASSERT_TRUE(StatusBecomes(kConnected));
    ASSERT_EQ(InUse(), BindingKind::Kernel);
    spy::Clear();

    sim::SetListOpenWithoutDescription(false);  // FTDI's list changes: the watcher checks
    ASSERT_TRUE(WaitUntil([] { return spy::Snapshot().counts >= 3; }, kGenerousMs));
    form_->OnDeviceChange();
    EXPECT_EQ(form_->lblStatus->text(), kConnected);
    EXPECT_EQ(InUse(), BindingKind::Kernel);
    EXPECT_TRUE(spy::Snapshot().opens.empty());
    EXPECT_EQ(CountOf(tracker, "FL_READ_VERSION$"), 1) << "not identified again";
}

TEST_F(WindowBindingTest, TrackerPulledOutWhilePolledOnItsPortAndPluggedBack) {
    const sim::DeviceId tracker = AddTracker();
    ServeOnSerialPorts();
    TMainForm& form = ShowWith(DriverChoice::Any);
    ASSERT_TRUE(StatusBecomes(kConnected));
    form.cbPollInputs->setChecked(true);
    form.btnStartPoll->click();
    ASSERT_TRUE(WaitUntil([&] { return CountOf(tracker, "INPUTS_TEST") >= 1; }, kGenerousMs));

    sim::Unplug(tracker);  // its port hangs up and leaves the tree
    ASSERT_TRUE(WaitUntil(
        [&] { return form.ActivePollThread == nullptr && form.SerNum->text() == QStringLiteral("------"); },
        kGenerousMs));
    EXPECT_EQ(InUse(), std::nullopt);

    sim::Plug(tracker);  // a new port
    EXPECT_TRUE(WaitUntil([&] { return CountOf(tracker, "FL_READ_VERSION$") >= 2; }, kGenerousMs));
    EXPECT_TRUE(StatusBecomes(kConnected));
    EXPECT_EQ(InUse(), BindingKind::Kernel);
}

}  // namespace
