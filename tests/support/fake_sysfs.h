#pragma once
// A sysfs tree in a test's directory, laid out as the kernel lays out serial ports: class/tty/<name> a
// link into devices/, each tty's "device" link, the drivers' directories under bus/, and the USB device
// directory with its attributes above a USB serial port.

#include <optional>
#include <string>

class FakeSysfs {
  public:
    explicit FakeSysfs(std::string root) : root_(std::move(root)) {}
    const std::string& Root() const { return root_; }

    struct UsbSerialPort {
        std::string tty = "ttyUSB0";
        std::string usbPath = "1-1";         // the USB device's name, e.g. 1-1.4
        std::string driver = "ftdi_sio";     // the usb-serial driver: ftdi_sio, cp210x, pl2303 ...
        std::optional<std::string> product;  // nullopt: no product file, as for a device without the text
        std::optional<std::string> serial;
        std::string vendorId = "0403";
        std::string productId = "6001";
    };
    // A port of a usb-serial driver; returns the USB device's directory.
    std::string AddUsbSerialPort(const UsbSerialPort& port);
    // A port of the USB modem driver (cdc_acm), whose tty hangs off the interface itself.
    void AddAcmPort(const std::string& tty, const std::string& usbPath, const std::string& product);
    // A port on the main board (serial8250).
    void AddPlatformPort(const std::string& tty);
    // A tty without a device (a console, a virtual terminal).
    void AddVirtualTty(const std::string& tty);
    // Writes an attribute file with a line end, as sysfs shows it.
    static void WriteAttribute(const std::string& path, const std::string& value);

  private:
    std::string LinkTty(const std::string& ttyDir, const std::string& tty);

    std::string root_;
};
