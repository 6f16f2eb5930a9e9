// Which serial ports the kernel binding lists, read from sysfs trees laid out as the kernel lays them out.
#include "device/ftdi_serial_ports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "support/fake_sysfs.h"

namespace fs = std::filesystem;

namespace {

// One listed port as compared; the defaulted == lets EXPECT_EQ compare whole vectors, order
// included.
struct Listed {
    std::string name, description, serial;
    bool operator==(const Listed&) const = default;
};

// Quotes the texts so that an empty description or serial is visible in a failure.
void PrintTo(const Listed& l, std::ostream* os) {
    *os << l.name << " \"" << l.description << "\" \"" << l.serial << "\"";
}

// Builds an FTDI USB serial port for FakeSysfs; a null product or serial leaves that field unset.
FakeSysfs::UsbSerialPort Ftdi(const std::string& tty, const std::string& usbPath, const char* product,
                              const char* serial) {
    FakeSysfs::UsbSerialPort port;
    port.tty = tty;
    port.usbPath = usbPath;
    if (product) port.product = product;
    if (serial) port.serial = serial;
    return port;
}

struct ListingCase {
    const char* name;
    // Lays out the tree for one case before the listing is read.
    std::function<void(FakeSysfs&)> build;
    std::vector<Listed> expected;
};

void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListingTest, ListsTheFtdiSioPortsByName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeSysfs sysfs(dir.filePath("sys").toStdString());
    GetParam().build(sysfs);
    std::vector<Listed> listed;
    // Only name, description and serial are compared here; the ids are checked in the separate
    // test below.
    for (const FtdiSerialPort& port : ListFtdiSerialPorts(sysfs.Root()))
        listed.push_back(Listed{port.name, port.description, port.serial});
    EXPECT_EQ(listed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ListingTest,
    ::testing::Values(
        ListingCase{
            "TheTracker",
            [](FakeSysfs& s) { s.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1.4", "Orvantrix WiFi", "OV000001")); },
            {{"ttyUSB0", "Orvantrix WiFi", "OV000001"}}},
        ListingCase{"AnUnrelatedFtdiAdapterToo",
                    [](FakeSysfs& s) {
                        s.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1", "FT232R USB UART", "A50285BI"));
                        // Both ports are bound to ftdi_sio, so both are listed, in name order.
                        s.AddUsbSerialPort(Ftdi("ttyUSB1", "1-2", "Orvantrix WiFi", "OV000001"));
                    },
                    {{"ttyUSB0", "FT232R USB UART", "A50285BI"}, {"ttyUSB1", "Orvantrix WiFi", "OV000001"}}},
        ListingCase{"OtherSerialPortsAreNotListed",
                    [](FakeSysfs& s) {
                        // Laid out like the others but with another driver and other ids, so that
                        // only these tell it apart.
                        auto cp210x = Ftdi("ttyUSB0", "1-1", "CP2102 USB to UART Bridge Controller", "0001");
                        cp210x.driver = "cp210x";
                        cp210x.vendorId = "10c4";
                        cp210x.productId = "ea60";
                        s.AddUsbSerialPort(cp210x);
                        // An ACM port, a platform port and two virtual ttys, none of them bound to
                        // ftdi_sio.
                        s.AddAcmPort("ttyACM0", "1-3", "Orvantrix WiFi");
                        s.AddPlatformPort("ttyS0");
                        s.AddVirtualTty("tty0");
                        s.AddVirtualTty("console");
                        // Added last but the only one expected, since it alone is bound to
                        // ftdi_sio.
                        s.AddUsbSerialPort(Ftdi("ttyUSB1", "1-2", "Orvantrix WiFi", "OV000001"));
                    },
                    {{"ttyUSB1", "Orvantrix WiFi", "OV000001"}}},
        ListingCase{"NoProductFileGivesAnEmptyDescription",
                    [](FakeSysfs& s) { s.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1", nullptr, "OV000001")); },
                    {{"ttyUSB0", "", "OV000001"}}},
        ListingCase{
            "NoSerialFileGivesAnEmptySerial",
            [](FakeSysfs& s) { s.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1", "Orvantrix WiFi", nullptr)); },
            {{"ttyUSB0", "Orvantrix WiFi", ""}}},
        ListingCase{"AProductThatCannotBeReadGivesAnEmptyDescription",
                    [](FakeSysfs& s) {
                        const fs::path usb = s.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1", nullptr, "OV000001"));
                        // A directory stands where the product file belongs, so reading it fails;
                        // the description is empty while the serial is still read.
                        fs::create_directory(usb / "product");  // reading it fails
                    },
                    {{"ttyUSB0", "", "OV000001"}}},
        ListingCase{"AProductThatWouldBlockIsNotRead",
                    [](FakeSysfs& s) {
                        const fs::path usb = s.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1", nullptr, "OV000001"));
                        // A FIFO as the product file: a blocking read would wait for a writer that
                        // never comes, so returning with an empty description shows it is not read
                        // that way.
                        ASSERT_EQ(mkfifo((usb / "product").c_str(), 0644), 0);
                    },
                    {{"ttyUSB0", "", "OV000001"}}},
        ListingCase{"OrderedByNameWithNumbersByValue",
                    [](FakeSysfs& s) {
                        // Added out of order; ttyUSB10 has to come after ttyUSB2, so names are not
                        // compared as plain text.
                        s.AddUsbSerialPort(Ftdi("ttyUSB10", "1-1", "C", "3"));
                        s.AddUsbSerialPort(Ftdi("ttyUSB2", "1-2", "B", "2"));
                        s.AddUsbSerialPort(Ftdi("ttyUSB1", "1-3", "A", "1"));
                    },
                    {{"ttyUSB1", "A", "1"}, {"ttyUSB2", "B", "2"}, {"ttyUSB10", "C", "3"}}},
        ListingCase{"ADanglingDeviceLinkIsNoPort",
                    [](FakeSysfs& s) {
                        const fs::path usb =
                            s.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1", "Orvantrix WiFi", "1"));
                        // The class/tty link stays but now points at nothing.
                        fs::remove_all(usb / "1-1:1.0" / "ttyUSB0");  // gone half-way through a removal
                        s.AddUsbSerialPort(Ftdi("ttyUSB1", "1-2", "Orvantrix WiFi", "2"));
                    },
                    {{"ttyUSB1", "Orvantrix WiFi", "2"}}},
        ListingCase{"APortWithoutDriverIsNoPort",
                    [](FakeSysfs& s) {
                        const fs::path usb =
                            s.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1", "Orvantrix WiFi", "1"));
                        // Without its driver link the port cannot be tied to ftdi_sio, and the
                        // listing is empty.
                        fs::remove(usb / "1-1:1.0" / "ttyUSB0" / "driver");
                    },
                    {}},
        ListingCase{"AStrangeNameIsNoPort",
                    [](FakeSysfs& s) {
                        // A name with a blank is skipped, while the ordinary port added beside it
                        // is still listed.
                        s.AddUsbSerialPort(Ftdi("tty USB0", "1-1", "Orvantrix WiFi", "1"));
                        s.AddUsbSerialPort(Ftdi("ttyUSB1", "1-2", "Orvantrix WiFi", "2"));
                    },
                    {{"ttyUSB1", "Orvantrix WiFi", "2"}}},
        ListingCase{"NoTtyClass", [](FakeSysfs& s) { fs::create_directories(s.Root()); }, {}},
        ListingCase{"NoTreeAtAll", [](FakeSysfs&) {}, {}}));

TEST(Listing, ReadsTheUsbIdsAndKeepsLongTextsWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeSysfs sysfs(dir.filePath("sys").toStdString());
    // 115 characters of product text, to show that the listing does not shorten it.
    const std::string longProduct = "Orvantrix WiFi " + std::string(100, 'x');
    sysfs.AddUsbSerialPort(Ftdi("ttyUSB0", "1-1", longProduct.c_str(), "SERIAL-LONGER-THAN-SIXTEEN"));
    // A trailing slash on the root is accepted as well.
    const auto ports = ListFtdiSerialPorts(sysfs.Root() + "/");
    ASSERT_EQ(ports.size(), 1u);
    // Vendor and product ids parsed from the USB device's attribute files as FakeSysfs writes
    // them.
    EXPECT_EQ(ports[0].vendorId, 0x0403);
    EXPECT_EQ(ports[0].productId, 0x6001);
    EXPECT_EQ(ports[0].description, longProduct) << "the table cuts to its buffers, not the listing";
    EXPECT_EQ(ports[0].serial, "SERIAL-LONGER-THAN-SIXTEEN");
}

TEST(Listing, TheUsbDeviceIsLookedForOnlyInsideTheRoot) {
    // A port whose device sits right under the root has no USB device above it in the tree; the walk
    // stops at the root instead of reading the real system's files.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.filePath("sys").toStdString();
    fs::create_directories(root / "port" / "tty" / "ttyUSB0");
    fs::create_directories(root / "bus" / "usb-serial" / "drivers" / "ftdi_sio");
    // The port's driver link names ftdi_sio, so the port qualifies for the listing.
    fs::create_directory_symlink("../bus/usb-serial/drivers/ftdi_sio", root / "port" / "driver");
    // The device link points two levels up, at the root itself, so the walk upward reaches the
    // root without meeting a USB device.
    fs::create_directory_symlink("../..", root / "port" / "tty" / "ttyUSB0" / "device");
    fs::create_directories(root / "class" / "tty");
    fs::create_directory_symlink("../../port/tty/ttyUSB0", root / "class" / "tty" / "ttyUSB0");
    FakeSysfs::WriteAttribute(dir.filePath("idVendor").toStdString(), "dead");  // above the root
    const auto ports = ListFtdiSerialPorts(root.string());
    ASSERT_EQ(ports.size(), 1u);
    // Vendor id 0 and an empty description show that nothing above the root was read.
    EXPECT_EQ(ports[0].vendorId, 0);
    EXPECT_EQ(ports[0].description, "");
}

TEST(PortNameOrder, ComparesDigitRunsByValue) {
    // Listed in the expected order: ttyUSB before ttyUSB0, ttyUSB0 before ttyUSB00 though both end
    // in zero, and ttyUSB10 before ttyUSB10a.
    const std::vector<std::string> sorted = {"ttyACM0", "ttyUSB",  "ttyUSB0",  "ttyUSB00",  "ttyUSB1",
                                             "ttyUSB2", "ttyUSB9", "ttyUSB10", "ttyUSB10a", "ttyUSB11"};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            // Less must hold exactly when i < j, which checks every pair both ways, each name
            // against itself included.
            EXPECT_EQ(PortNameLess(sorted[i], sorted[j]), i < j) << sorted[i] << " vs " << sorted[j];
        }
    }
}

}  // namespace
