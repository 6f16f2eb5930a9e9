// The status sentences for a search that found no usable tracker, each naming its binding's own cause.
#include "base/phrase.h"
#include "device/device_link.h"

// The busy and no-access lines come in two wordings, one for FTDI's library and one for the
// kernel's serial port; ProblemText picks between them by the binding on which the problem was
// found.
const QString DeviceLink::kTrackerBusyText =
    Phrase("device", "Трекер занят драйвером ftdi_sio или другой программой: освободите его (см. README)");
const QString DeviceLink::kTrackerNoAccessText =
    Phrase("device", "Нет прав доступа к трекеру: установите правило udev (см. README)");
// The unnamed-device lines have no kernel wording: only the FTDI binding diagnoses unnamed
// devices, so ProblemText returns these whatever the binding.
const QString DeviceLink::kUnnamedBusyText = Phrase(
    "device",
    "Устройство FTDI занято драйвером ftdi_sio или другой программой: если это трекер, освободите его (см. "
    "README)");
const QString DeviceLink::kUnnamedNoAccessText = Phrase(
    "device", "Нет прав доступа к устройству FTDI: если это трекер, установите правило udev (см. README)");
const QString DeviceLink::kKernelPortBusyText =
    Phrase("device", "Порт трекера занят другой программой или другой копией этой: закройте её (см. README)");
const QString DeviceLink::kKernelPortNoAccessText = Phrase(
    "device",
    "Нет прав доступа к порту трекера: установите правило udev или добавьте пользователя в группу dialout "
    "(см. README)");

const QString DeviceLink::kSlowLineText = Phrase(
    "device",
    "Не удалось уменьшить таймер задержки USB-моста трекера: ответы приходят с опозданием (см. README)");

// Built on each call rather than stored, since the status varies: the count call's status number
// replaces %1, so a status of 2 shows as 2.
QString DeviceLink::DriverListFailedText(d2xx::Status status) {
    return Phrase("device",
                  "Драйвер FTDI не смог прочитать список USB-устройств (ошибка %1): проверьте доступ к USB "
                  "(см. README)")
        .arg(status);
}

// An empty result means there is no status line, and SearchTracker then clears a problem line
// shown earlier. Example: TrackerBusy found on the kernel binding gives kKernelPortBusyText, and
// on FTDI's library it gives kTrackerBusyText.
QString DeviceLink::ProblemText(const FoundProblem& found) {
    const bool kernel = found.binding == BindingKind::Kernel;
    switch (found.problem) {
        case DeviceProblem::TrackerBusy:
            return kernel ? kKernelPortBusyText : kTrackerBusyText;
        case DeviceProblem::TrackerNoAccess:
            return kernel ? kKernelPortNoAccessText : kTrackerNoAccessText;
        case DeviceProblem::UnnamedBusy:
            return kUnnamedBusyText;
        case DeviceProblem::UnnamedNoAccess:
            return kUnnamedNoAccessText;
        case DeviceProblem::ListFailed:
            // The kernel binding reads its list from the system and never fails to count.
            return kernel ? QString() : DriverListFailedText(found.listStatus);
        // None leaves the switch and gets the empty string, as does any value outside the enum.
        case DeviceProblem::None:
            break;
    }
    return QString();
}
