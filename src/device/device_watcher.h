#pragma once
// Notices that the set of attached USB devices may have changed. Three sources feed one signal: the
// system's own device events where the platform has them (udev on Linux: USB devices and serial ports; the
// window message on Windows), and a once-a-second comparison of every driver binding's device list, which
// also sees devices that only a driver knows (the simulator).

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "device/device_link.h"

class DeviceWatcher : public QObject {
    Q_OBJECT
  public:
    // link must outlive the watcher; it is asked for its bindings' device lists and whether a check is
    // pending, and told of USB devices the system reports removed.
    explicit DeviceWatcher(DeviceLink& link, QObject* parent = nullptr, int comparePeriodMs = 1000);
    ~DeviceWatcher() override;

    // Whether the system's own device events are being watched (false where the platform offers none).
    bool WatchesSystemEvents() const { return platform_ != nullptr; }

    // A notice from the system: removedUsbDevice is the device path of a USB device reported removed, ""
    // for any other change. The link learns of the removal at once; one check follows a burst of notices.
    void NoteSystemEvent(const std::string& removedUsbDevice);

  signals:
    void deviceChanged();

  private:
    void CompareList();

    DeviceLink& link_;
    QTimer compareTimer_;
    QTimer burstTimer_;  // one notice for a burst of system events (a plug brings several)
    DeviceLink::DeviceLists lastLists_;
    std::unique_ptr<QObject> platform_;
};
