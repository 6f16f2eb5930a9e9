// The tracker's place in the USB device tree, read from sysfs when it is found, and the system's notice of a
// USB device removed: the tracker, or a hub above it, ends polling; anything else does not.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>
#include <ostream>
#include <thread>

#include "device/device_watcher.h"
#include "device/usb_sysfs.h"
#include "link_fixture.h"

namespace {

const std::string kHub = "/devices/pci0000:00/0000:00:14.0/usb1/1-1";
const std::string kTrackerPath = kHub + "/1-1.4";

// A sysfs tree with a root hub, a hub, the tracker and its interface, an unrelated adapter and a device that
// has the tracker's serial number but another product.
class FakeSysfs {
  public:
    FakeSysfs() {
        Device("/devices/pci0000:00/0000:00:14.0/usb1", "usb1", "0000:00:14.0", "xHCI Host Controller");
        Device(kHub, "1-1", "", "USB2.0 Hub");
        Device(kTrackerPath, "1-1.4", "OV000001", "Orvantrix WiFi");
        Device(kTrackerPath + "/1-1.4:1.0", "1-1.4:1.0", "", "");
        Device(kHub + "/1-1.3", "1-1.3", "A50285BI", "FT232R USB UART");
        Device(kHub + "/1-1.40", "1-1.40", "OV000001", "Other thing");
    }
    QString Root() const { return dir_.path(); }

  private:
    void Device(const std::string& path, const char* name, const char* serial, const char* product) {
        const QString device = dir_.path() + QString::fromStdString(path);
        QDir().mkpath(device);
        Write(device + "/serial", serial);
        Write(device + "/product", product);
        QDir().mkpath(dir_.path() + "/bus/usb/devices");
        QFile::link(device, dir_.path() + "/bus/usb/devices/" + name);
    }
    static void Write(const QString& file, const char* text) {
        if (*text == '\0') return;  // the attribute is absent
        QFile out(file);
        if (out.open(QIODevice::WriteOnly)) out.write(QByteArray(text) + "\n");
    }
    QTemporaryDir dir_;
};

// ORV_SYSFS_ROOT for the life of the object.
class SysfsRootVariable {
  public:
    explicit SysfsRootVariable(const QString& root) { qputenv("ORV_SYSFS_ROOT", root.toUtf8()); }
    ~SysfsRootVariable() { qunsetenv("ORV_SYSFS_ROOT"); }
};

struct LookupCase {
    const char* name;
    std::string serial;
    std::string prefix;
    std::string expected;  // "" when none is found
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class UsbLookupTable : public ::testing::TestWithParam<LookupCase> {};

TEST_P(UsbLookupTable, FindsTheDeviceBySerialNumberAndProduct) {
    FakeSysfs sysfs;
    SysfsRootVariable root(sysfs.Root());
    EXPECT_EQ(FindUsbDevicePath(GetParam().serial, GetParam().prefix).value_or(""), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Devices, UsbLookupTable,
                         ::testing::Values(LookupCase{"Tracker", "OV000001", "Orvantrix", kTrackerPath},
                                           LookupCase{"SerialOfAnotherProduct", "A50285BI", "Orvantrix", ""},
                                           LookupCase{"UnknownSerial", "OV999999", "Orvantrix", ""},
                                           LookupCase{"NoSerial", "", "Orvantrix", ""},
                                           LookupCase{"PrefixIsCaseSensitive", "OV000001", "orvantrix", ""}),
                         [](const ::testing::TestParamInfo<LookupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(UsbLookup, NoSysfsFindsNothing) {
    QTemporaryDir empty;
    SysfsRootVariable root(empty.path() + "/missing");
    EXPECT_FALSE(FindUsbDevicePath("OV000001", "Orvantrix").has_value());
}

// A folder that fails to read in the middle of the walk: the network folder of a process that ends while
// the walk runs reads with an error, not as an end. The walk then ends with nothing found and throws nothing
// on the caller's thread, the window's. The end falls at a different moment of the walk each round; some
// rounds end it before the walk opens the folder, some after the walk.
TEST(UsbLookup, AReadErrorInTheWalkFindsNothingAndThrowsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sys/bus/usb")));
    const QString devices = dir.filePath("sys/bus/usb/devices");
    SysfsRootVariable root(dir.filePath("sys"));
    int threw = 0;
    int found = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) pause();
        }
        QFile::remove(devices);
        ASSERT_TRUE(QFile::link(QStringLiteral("/proc/%1/net").arg(child), devices));
        std::thread walker([&] {
            try {
                if (FindUsbDevicePath("OV000001", "Orvantrix")) ++found;
            } catch (...) {
                ++threw;
            }
        });
        const auto spin = std::chrono::steady_clock::now() + std::chrono::microseconds(round % 16 * 10);
        while (std::chrono::steady_clock::now() < spin) {
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        walker.join();
    }
    EXPECT_EQ(threw, 0);
    EXPECT_EQ(found, 0);
}

struct RemovalCase {
    const char* name;
    std::string removed;
    bool takesTheTracker;
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class UsbRemovalTable : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(UsbRemovalTable, TheTrackerOrAHubAboveIt) {
    EXPECT_EQ(UsbRemovalTakes(GetParam().removed, kTrackerPath), GetParam().takesTheTracker);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UsbRemovalTable,
    ::testing::Values(RemovalCase{"TheTracker", kTrackerPath, true}, RemovalCase{"HubAbove", kHub, true},
                      RemovalCase{"RootHub", "/devices/pci0000:00/0000:00:14.0/usb1", true},
                      RemovalCase{"Sibling", kHub + "/1-1.3", false},
                      RemovalCase{"SiblingWithTheSameBeginning", kHub + "/1-1.40", false},
                      RemovalCase{"ItsInterface", kTrackerPath + "/1-1.4:1.0", false},
                      RemovalCase{"Nothing", "", false}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST(UsbRemoval, UnknownPlaceIsNeverTaken) {
    EXPECT_FALSE(UsbRemovalTakes(kHub, ""));
}

// The whole way: found in the fake tree, then a removal notice while polling.
class UsbRemovalWhilePolling : public LinkTest {
  protected:
    void SetUp() override {
        ConnectAndOpenAsPollThread(tracker);
        view.pollThreadHoldsLink = true;
        spy::Clear();
    }

    FakeSysfs sysfs;
    SysfsRootVariable root{sysfs.Root()};
    sim::DeviceId tracker = 0;
};

TEST_F(UsbRemovalWhilePolling, TrackerFoundInTheTreeWhenItWasFound) {
    EXPECT_EQ(link.TrackerUsbPath(), kTrackerPath);
}

TEST_F(UsbRemovalWhilePolling, RemovalOfAnotherDeviceChangesNothing) {
    link.NoteUsbDeviceRemoved(kHub + "/1-1.3");
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(view.disconnectedStates, 0);
}

TEST_F(UsbRemovalWhilePolling, RemovalOfAHubAboveEndsItThoughTheListShowsTheTracker) {
    DeviceWatcher watcher(link, nullptr, 60000);
    QSignalSpy changed(&watcher, &DeviceWatcher::deviceChanged);
    watcher.NoteSystemEvent(kHub);  // as udev reports it
    EXPECT_TRUE(changed.wait(3000)) << "one check follows";
    ASSERT_EQ(link.ListDevices(), (std::vector<std::string>{"Orvantrix WiFi"}));
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(view.disconnectedStates, 1);
    const spy::Record record = spy::Snapshot();
    EXPECT_TRUE(record.opens.empty());
    EXPECT_EQ(record.closes, 0) << "the poll thread's handle is its own";
}

TEST_F(UsbRemovalWhilePolling, NoticeBeforeTheProbeIsLeftToTheProbe) {
    link.NoteUsbDeviceRemoved(kTrackerPath);
    link.CloseDevice();  // polling ends before the check runs; the tracker is still attached
    view.pollThreadHoldsLink = false;
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
    EXPECT_EQ(view.disconnectedStates, 0);
    // A later poll thread is not ended by the old notice.
    ASSERT_TRUE(link.OpenDevice());
    view.pollThreadHoldsLink = true;
    link.CheckDevice(view);
    EXPECT_TRUE(link.Connected);
}

}  // namespace
