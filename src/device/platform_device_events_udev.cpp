// Linux: device events from udev for USB devices and serial ports, read through a socket notifier on the
// window's thread. The serial ports' own events matter: a port is listed in sysfs before udev has given its
// node to the user, and its event says when that is done. The removal of a USB device (not of one of its
// interfaces) is passed on with its device path; every other event counts as some change.
#include "device/platform_device_events.h"

#if defined(ORV_HAVE_UDEV) && !defined(Q_OS_WIN)

#include <libudev.h>

#include <QSocketNotifier>
#include <cstring>

namespace {

class UdevEvents : public QObject {
  public:
    UdevEvents(udev* context, udev_monitor* monitor, std::function<void(const std::string&)> notify)
        : context_(context), monitor_(monitor), notify_(std::move(notify)) {
        notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { Drain(); });
    }
    ~UdevEvents() override {
        delete notifier_;
        udev_monitor_unref(monitor_);
        udev_unref(context_);
    }

  private:
    void Drain() {
        bool any = false;
        while (udev_device* device = udev_monitor_receive_device(monitor_)) {
            const char* action = udev_device_get_action(device);
            const char* type = udev_device_get_devtype(device);
            const char* path = udev_device_get_devpath(device);
            if (action && type && path && std::strcmp(action, "remove") == 0 &&
                std::strcmp(type, "usb_device") == 0) {
                notify_(std::string(path));
            }
            udev_device_unref(device);
            any = true;
        }
        if (any) notify_(std::string());
    }

    udev* context_;
    udev_monitor* monitor_;
    std::function<void(const std::string&)> notify_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace

std::unique_ptr<QObject> StartPlatformDeviceEvents(std::function<void(const std::string&)> notify) {
    udev* context = udev_new();
    if (context == nullptr) return nullptr;
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (monitor == nullptr) {
        udev_unref(context);
        return nullptr;
    }
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "usb", nullptr) < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::make_unique<UdevEvents>(context, monitor, std::move(notify));
}

#endif
