#pragma once
// The system's own notices of USB device changes, one implementation per platform. Returns the object that
// keeps watching (destroy it to stop), or nullptr where the platform offers none or it could not be set up.
// notify gets the device path ("/devices/...") of a USB device reported removed, or "" for any other change.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

std::unique_ptr<QObject> StartPlatformDeviceEvents(std::function<void(const std::string& removed)> notify);
