// Telling why the driver lists a device that cannot be used: the status sentences and the diagnosis of
// devices listed without a description.
#include <algorithm>

#include "device/device_link.h"

const QString DeviceLink::kTrackerBusyText =
    QStringLiteral("Трекер занят драйвером ftdi_sio или другой программой: освободите его (см. README)");
const QString DeviceLink::kTrackerNoAccessText =
    QStringLiteral("Нет прав доступа к трекеру: установите правило udev (см. README)");
const QString DeviceLink::kUnnamedBusyText = QStringLiteral(
    "Устройство FTDI занято драйвером ftdi_sio или другой программой: если это трекер, освободите его (см. "
    "README)");
const QString DeviceLink::kUnnamedNoAccessText = QStringLiteral(
    "Нет прав доступа к устройству FTDI: если это трекер, установите правило udev (см. README)");

QString DeviceLink::DriverListFailedText(d2xx::Status status) {
    return QStringLiteral(
               "Драйвер FTDI не смог прочитать список USB-устройств (ошибка %1): проверьте доступ к USB "
               "(см. README)")
        .arg(status);
}

DeviceLink::Problem DeviceLink::ProblemFromStatus(d2xx::Status status, bool tracker) const {
    if (status == d2xx::kDeviceNotOpened) return tracker ? Problem::TrackerBusy : Problem::UnnamedBusy;
    if (status == d2xx::kDeviceNotFound) return tracker ? Problem::TrackerNoAccess : Problem::UnnamedNoAccess;
    return Problem::None;
}

// No description matched. A device that the kernel's serial driver holds, or that we may not open, is listed
// without a description; trying to open such a device tells which. A device that opens is closed at once
// without a reset: it is somebody else's. Opening other people's devices is kept to a minimum: while the
// list stays as it was, the last result stands, and a device that opened fine is not tried again.
DeviceLink::Problem DeviceLink::DiagnoseUnnamedDevices() {
    d2xx::Dword count = 0;
    if (driver_.ListDevices(&count, nullptr, d2xx::kListNumberOnly) != d2xx::kOk) return Problem::None;
    std::vector<ListedDevice> list;
    const d2xx::Dword walked = std::min(count, kMaxListedDevices);
    for (d2xx::Dword i = 0; i < walked; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        list.push_back(
            {DescriptionAt(index).value_or(""), ListedTextAt(index, d2xx::kOpenBySerialNumber).value_or("")});
    }
    if (diagnosedList_ == list) return diagnosedProblem_;

    Problem problem = Problem::None;
    std::vector<std::string> openedFine;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].description.empty()) continue;
        const std::string identity = !list[i].serial.empty()
                                         ? "serial:" + list[i].serial
                                         : "place:" + std::to_string(i) + ":" + list[i].description;
        const bool wasFine = std::find(openedFine_.begin(), openedFine_.end(), identity) != openedFine_.end();
        if (wasFine) {
            openedFine.push_back(identity);
            continue;
        }
        if (problem != Problem::None) continue;  // the cause is known: open nothing more
        d2xx::Handle handle = nullptr;
        const d2xx::Status status = driver_.Open(static_cast<int>(i), &handle);
        if (status == d2xx::kOk) {
            if (handle != nullptr) driver_.Close(handle);
            openedFine.push_back(identity);
            continue;
        }
        problem = ProblemFromStatus(status, false);
    }
    diagnosedList_ = std::move(list);
    diagnosedProblem_ = problem;
    openedFine_ = std::move(openedFine);
    return problem;
}

QString DeviceLink::ProblemText(Problem problem) const {
    switch (problem) {
        case Problem::TrackerBusy:
            return kTrackerBusyText;
        case Problem::TrackerNoAccess:
            return kTrackerNoAccessText;
        case Problem::UnnamedBusy:
            return kUnnamedBusyText;
        case Problem::UnnamedNoAccess:
            return kUnnamedNoAccessText;
        case Problem::ListFailed:
            return DriverListFailedText(listStatus_);
        case Problem::None:
            break;
    }
    return QString();
}
