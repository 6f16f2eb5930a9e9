#pragma once
// The system's own notices of USB device changes, one implementation per platform. Returns the object that
// keeps watching (destroy it to stop), or nullptr where the platform offers none or it could not be set up.

#include <QObject>
#include <functional>
#include <memory>

std::unique_ptr<QObject> StartPlatformDeviceEvents(std::function<void()> notify);
