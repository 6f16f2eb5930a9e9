// Windows: the device-change message that the system sends to every top-level window.
#include "device/platform_device_events.h"

#ifdef Q_OS_WIN

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

namespace {

// The object installs itself as a native event filter on the application when built and removes
// itself when destroyed, so the watch lasts exactly as long as the object. Every WM_DEVICECHANGE
// is reported with an empty path, never a removed one.
class WindowsDeviceEvents : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit WindowsDeviceEvents(std::function<void(const std::string&)> notify)
        : notify_(std::move(notify)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WindowsDeviceEvents() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // Only Windows messages are looked at; returning true with result TRUE ends the message's
    // handling here, and Qt does not process it further.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_DEVICECHANGE) return false;
        notify_(std::string());
        if (result) *result = TRUE;
        return true;  // handled by the device check alone
    }

  private:
    std::function<void(const std::string&)> notify_;
};

}  // namespace

std::unique_ptr<QObject> StartPlatformDeviceEvents(std::function<void(const std::string&)> notify) {
    if (QCoreApplication::instance() == nullptr) return nullptr;
    return std::make_unique<WindowsDeviceEvents>(std::move(notify));
}

#endif
