/*
 * Builds serial-port trees under root_ on the real filesystem, in the shape of the kernel's sysfs.
 * Each Add method creates the device's directories, writes attribute files through WriteAttribute
 * and links the drivers under bus/. It then calls LinkTty, which makes the tty directory with its
 * dev file and the class/tty entry, and finally points the tty's device link back at the port.
 * Adding the same tty twice fails because its links already exist.
 */
#include "support/fake_sysfs.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* kUsbHost = "devices/pci0000:00/0000:00:14.0/usb1";

// The target is made relative to the link's own directory, so the link resolves inside the tree
// wherever root_ lies; create_directory_symlink throws if the link already exists.
void RelativeLink(const fs::path& target, const fs::path& link) {
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(fs::relative(target, link.parent_path()), link);
}

}  // namespace

void FakeSysfs::WriteAttribute(const std::string& path, const std::string& value) {
    // Any earlier value is truncated; a path that cannot be opened writes nothing and reports
    // nothing.
    std::ofstream(path, std::ios::binary) << value << '\n';
}

std::string FakeSysfs::LinkTty(const std::string& ttyDir, const std::string& tty) {
    fs::create_directories(ttyDir);
    WriteAttribute(ttyDir + "/dev", "188:0");
    RelativeLink(ttyDir, fs::path(root_) / "class" / "tty" / tty);
    return ttyDir;
}

std::string FakeSysfs::AddUsbSerialPort(const UsbSerialPort& port) {
    const fs::path usb = fs::path(root_) / kUsbHost / port.usbPath;
    // For usbPath 1-1 and tty ttyUSB0, the port lands at 1-1/1-1:1.0/ttyUSB0 and its tty at
    // 1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0.
    const fs::path interface = usb / (port.usbPath + ":1.0");
    const fs::path serialPort = interface / port.tty;
    fs::create_directories(serialPort);
    WriteAttribute(usb / "idVendor", port.vendorId);
    WriteAttribute(usb / "idProduct", port.productId);
    if (port.product) WriteAttribute(usb / "product", *port.product);
    if (port.serial) WriteAttribute(usb / "serial", *port.serial);
    const fs::path usbDriver = fs::path(root_) / "bus" / "usb" / "drivers" / port.driver;
    const fs::path serialDriver = fs::path(root_) / "bus" / "usb-serial" / "drivers" / port.driver;
    fs::create_directories(usbDriver);
    fs::create_directories(serialDriver);
    RelativeLink(usbDriver, interface / "driver");
    RelativeLink(serialDriver, serialPort / "driver");
    const std::string ttyDir = LinkTty(serialPort / "tty" / port.tty, port.tty);
    RelativeLink(serialPort, fs::path(ttyDir) / "device");
    return usb;
}

void FakeSysfs::AddAcmPort(const std::string& tty, const std::string& usbPath, const std::string& product) {
    const fs::path usb = fs::path(root_) / kUsbHost / usbPath;
    const fs::path interface = usb / (usbPath + ":1.0");
    fs::create_directories(interface);
    WriteAttribute(usb / "idVendor", "2341");
    WriteAttribute(usb / "idProduct", "0043");
    WriteAttribute(usb / "product", product);
    const fs::path driver = fs::path(root_) / "bus" / "usb" / "drivers" / "cdc_acm";
    fs::create_directories(driver);
    RelativeLink(driver, interface / "driver");
    const std::string ttyDir = LinkTty(interface / "tty" / tty, tty);
    RelativeLink(interface, fs::path(ttyDir) / "device");
}

void FakeSysfs::AddPlatformPort(const std::string& tty) {
    const fs::path device = fs::path(root_) / "devices" / "platform" / "serial8250";
    const fs::path driver = fs::path(root_) / "bus" / "platform" / "drivers" / "serial8250";
    fs::create_directories(device);
    fs::create_directories(driver);
    // Several platform ports share one serial8250 device, so only the first call makes the driver
    // link.
    if (!fs::is_symlink(device / "driver")) RelativeLink(driver, device / "driver");
    const std::string ttyDir = LinkTty(device / "tty" / tty, tty);
    RelativeLink(device, fs::path(ttyDir) / "device");
}

void FakeSysfs::AddVirtualTty(const std::string& tty) {
    LinkTty(fs::path(root_) / "devices" / "virtual" / "tty" / tty, tty);
}
