#include "groups/onewire/onewire_decoder.h"

#include "groups/onewire/onewire_config.h"
#include "groups/onewire/onewire_reply.h"

namespace {

const QString kNoTemperature = QStringLiteral("Темп.: -- °");
const QString kNoReading = QStringLiteral("Темп.: ?? °");
const QString kNoNumber = QStringLiteral("Д??");

bool HasReading(const OwSensorShown& sensor) {
    return sensor.fresh && sensor.reading != 0;
}

QString TemperatureText(const OwSensorShown& sensor) {
    return HasReading(sensor) ? QStringLiteral("Темп.: %1 °").arg(OwDegrees(sensor.reading)) : kNoReading;
}

}  // namespace

OwSlotAddresses ReadOwSlotAddresses(const ScreenReader& screen) {
    OwSlotAddresses edits;
    for (int n = 1; n <= onewire::kSlotCount; ++n)
        edits[static_cast<std::size_t>(n - 1)] = screen.Text(onewire::Address(n));
    return edits;
}

DecodedView OwTempsView(const std::vector<OwSensorShown>& sensors, const OwSlotAddresses& shown) {
    using namespace onewire;
    DecodedView view;
    OwSlotAddresses edits = shown;  // a slot taken below is no longer free for the next sensor
    for (const OwSensorShown& sensor : sensors) {
        const QString address = QString::fromLatin1(sensor.shownAddress);
        bool matched = false;
        int free = 0;
        for (int n = 1; n <= kSlotCount; ++n) {
            const QString& slot = edits[static_cast<std::size_t>(n - 1)];
            if (slot == address) {
                matched = true;
                view.Text(Temperature(n), TemperatureText(sensor));
                view.Colour(Temperature(n), HasReading(sensor) ? TextColour::Normal : TextColour::Red);
            }
            if (free == 0 && slot.isEmpty()) free = n;
        }
        if (!matched && free != 0) {
            edits[static_cast<std::size_t>(free - 1)] = address;
            view.Text(Address(free), address).Text(Temperature(free), TemperatureText(sensor));
        }
    }
    for (int n = 1; n <= kSlotCount; ++n) view.Light(Indicator(n));
    return view;
}

DecodedView IButtonsView(const std::vector<std::string>& addresses) {
    DecodedView view;
    for (const std::string& address : addresses)
        view.memoLines.push_back(
            {onewire::kIButtonMemo, QStringLiteral("Считан iButton: ") + QString::fromLatin1(address)});
    return view;
}

DecodedView OwConfigView(std::span<const std::uint8_t> record) {
    using namespace onewire;
    DecodedView view;
    for (int n = 1; n <= kSlotCount; ++n) {
        view.Text(Temperature(n), kNoTemperature);
        if (OwSlotConfigured(record, n)) {
            view.Text(Address(n), QString::fromLatin1(OwConfiguredAddress(record, n)));
            view.Text(Number(n), QStringLiteral("Д%1").arg(n));
        } else {
            view.Text(Address(n), QString()).Text(Number(n), kNoNumber);
        }
    }
    return view;
}

DecodedView OwSlotBlankView(int slot) {
    DecodedView view;
    view.Text(onewire::Temperature(slot), kNoTemperature);
    return view;
}

DecodedView OwSearchStartView() {
    DecodedView view;
    for (int n = 1; n <= onewire::kSlotCount; ++n) view.paintedRed.push_back(onewire::Indicator(n));
    return view;
}

DecodedView OneWireResetView() {
    using namespace onewire;
    DecodedView view;
    for (int n = 1; n <= kSlotCount; ++n) {
        view.Text(Temperature(n), kNoTemperature);
        view.Text(Number(n), kNoNumber);
        view.Text(Address(n), QString());
    }
    return view;
}
