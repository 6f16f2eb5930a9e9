/*
 * Turns 1-Wire data into DecodedViews for the eight slots. It covers temperatures placed by the
 * address shown in each slot's edit, iButton lines for the memo, slot addresses and numbers from
 * the configuration record, and the blank, search-start and reset views. OwTempsView takes the
 * addresses read from the screen by ReadOwSlotAddresses. It gives each sensor to the slots whose
 * address matches; if none matches, the sensor takes the first empty slot. It then records which
 * slots were served. OwConfigView and the reset leave every temperature unknown.
 */
#include "groups/onewire/onewire_decoder.h"

#include <array>

#include "base/phrase.h"
#include "groups/onewire/onewire_config.h"
#include "groups/onewire/onewire_readings.h"
#include "groups/onewire/onewire_reply.h"

namespace {

QString SlotTemperatureText(const QString& degrees) {
    return Phrase("onewire", "Темп.: %1 °").arg(degrees);
}

const QString kNoTemperature = SlotTemperatureText(QStringLiteral("--"));
const QString kNoReading = SlotTemperatureText(QStringLiteral("??"));
const QString kNoNumber = Phrase("onewire", "Д??");

// One text per slot: a pattern "Д%1" would claim every text that begins with the letter.
QString SlotNumberText(int n) {
    // The eight texts are only marked for translation here and are passed to Phrase with the
    // "onewire" context; n is taken as 1..8.
    static constexpr std::array<const char*, onewire::kSlotCount> kNumbers = {
        QT_TRANSLATE_NOOP("onewire", "Д1"), QT_TRANSLATE_NOOP("onewire", "Д2"),
        QT_TRANSLATE_NOOP("onewire", "Д3"), QT_TRANSLATE_NOOP("onewire", "Д4"),
        QT_TRANSLATE_NOOP("onewire", "Д5"), QT_TRANSLATE_NOOP("onewire", "Д6"),
        QT_TRANSLATE_NOOP("onewire", "Д7"), QT_TRANSLATE_NOOP("onewire", "Д8")};
    return Phrase("onewire", kNumbers[static_cast<std::size_t>(n - 1)]);
}

bool HasReading(const OwSensorShown& sensor) {
    return sensor.fresh && sensor.reading != 0;
}

std::optional<double> DegreesOf(const OwSensorShown& sensor) {
    return HasReading(sensor) ? std::optional<double>(OwDegrees(sensor.reading)) : std::nullopt;
}

QString TemperatureText(const OwSensorShown& sensor) {
    return HasReading(sensor) ? SlotTemperatureText(QString::number(OwDegrees(sensor.reading))) : kNoReading;
}

// A sensor's temperature in slot n: its text, and the same number as a reading.
void ShowTemperature(DecodedView& view, int n, const OwSensorShown& sensor) {
    const QString text = TemperatureText(sensor);
    view.Text(onewire::Temperature(n), text);
    // The instance is the slot number, not the sensor's place in the reply.
    view.Read(onewire::Readings().temperature, static_cast<std::uint32_t>(n), DegreesOf(sensor), text);
}

// Every slot's temperature and whether a sensor is in it, both unknown (a placeholder shows).
void NoSlotReadings(DecodedView& view, const std::array<QString, onewire::kSlotCount>& addresses) {
    for (int n = 1; n <= onewire::kSlotCount; ++n) {
        const auto instance = static_cast<std::uint32_t>(n);
        // The seen reading's text is the slot's address, which is empty for every slot when the
        // reset passes {}.
        view.Read(onewire::Readings().temperature, instance, std::nullopt, kNoTemperature);
        view.Read(onewire::Readings().seen, instance, std::nullopt,
                  addresses[static_cast<std::size_t>(n - 1)]);
    }
}

}  // namespace

// Reads each slot's address edit as it is shown now, in slot order.
OwSlotAddresses ReadOwSlotAddresses(const ScreenReader& screen) {
    OwSlotAddresses edits;
    for (int n = 1; n <= onewire::kSlotCount; ++n)
        edits[static_cast<std::size_t>(n - 1)] = screen.Text(onewire::Address(n));
    return edits;
}

DecodedView OwTempsView(const std::vector<OwSensorShown>& sensors, const OwSlotAddresses& shown) {
    using namespace onewire;
    DecodedView view;
    // Working on a copy lets a sensor placed in an empty slot mark that slot as taken for later
    // sensors in the same call.
    OwSlotAddresses edits = shown;  // a slot taken below is no longer free for the next sensor
    std::array<bool, kSlotCount> served{};
    for (const OwSensorShown& sensor : sensors) {
        const QString address = QString::fromLatin1(sensor.shownAddress);
        bool matched = false;
        int free = 0;
        // Every slot with the same address receives the sensor, and the first empty slot is
        // remembered in case none matches.
        for (int n = 1; n <= kSlotCount; ++n) {
            const QString& slot = edits[static_cast<std::size_t>(n - 1)];
            if (slot == address) {
                matched = true;
                served[static_cast<std::size_t>(n - 1)] = true;
                ShowTemperature(view, n, sensor);
                // The colour is set only for a matched slot; a slot that has just been filled
                // keeps its current colour.
                view.Colour(Temperature(n), HasReading(sensor) ? TextColour::Normal : TextColour::Red);
            }
            if (free == 0 && slot.isEmpty()) free = n;
        }
        // A sensor with no match and no empty slot is left out. With slots "A", "", "B" and sensor
        // "C", C goes to slot 2 and its address is written into that slot's edit.
        if (!matched && free != 0) {
            edits[static_cast<std::size_t>(free - 1)] = address;
            served[static_cast<std::size_t>(free - 1)] = true;
            view.Text(Address(free), address);
            ShowTemperature(view, free, sensor);
        }
    }
    for (int n = 1; n <= kSlotCount; ++n) {
        const auto slot = static_cast<std::size_t>(n - 1);
        // A slot that got no sensor in this reply reads 0, with the slot's address as its text.
        view.Read(Readings().seen, static_cast<std::uint32_t>(n), served[slot] ? 1 : 0, edits[slot]);
    }
    // All eight indicators light, whatever the reply held.
    for (int n = 1; n <= kSlotCount; ++n) view.Light(Indicator(n));
    return view;
}

DecodedView IButtonsView(const std::vector<std::string>& addresses) {
    DecodedView view;
    for (const std::string& address : addresses) {
        const QString code = QString::fromLatin1(address);
        const QString line = Phrase("onewire", "Считан iButton: %1").arg(code);
        view.memoLines.push_back({onewire::kIButtonMemo, line});
        // Every iButton is instance 1, with its address as the code.
        view.Read(onewire::Readings().iButton, 1, line).code = code;
    }
    return view;
}

DecodedView OwConfigView(std::span<const std::uint8_t> record) {
    using namespace onewire;
    DecodedView view;
    OwSlotAddresses addresses;
    for (int n = 1; n <= kSlotCount; ++n) {
        view.Text(Temperature(n), kNoTemperature);
        QString& address = addresses[static_cast<std::size_t>(n - 1)];
        if (OwSlotConfigured(record, n)) {
            address = QString::fromLatin1(OwConfiguredAddress(record, n));
            view.Text(Address(n), address).Text(Number(n), SlotNumberText(n));
        } else {
            view.Text(Address(n), address).Text(Number(n), kNoNumber);
        }
    }
    // Temperatures and presence stay unknown until the next temperature reply.
    NoSlotReadings(view, addresses);
    return view;
}

DecodedView OwSlotBlankView(int slot) {
    DecodedView view;
    view.Text(onewire::Temperature(slot), kNoTemperature);
    view.Read(onewire::Readings().temperature, static_cast<std::uint32_t>(slot), std::nullopt,
              kNoTemperature);
    return view;
}

DecodedView OwSearchStartView() {
    DecodedView view;
    // Puts all eight indicators on the painted-red list.
    for (int n = 1; n <= onewire::kSlotCount; ++n) view.paintedRed.push_back(onewire::Indicator(n));
    return view;
}

DecodedView OneWireResetView() {
    using namespace onewire;
    DecodedView view;
    for (int n = 1; n <= kSlotCount; ++n) {
        view.Text(Temperature(n), kNoTemperature);
        view.Text(Number(n), kNoNumber);
        // Clears the address edits, so the next OwTempsView fills the slots in the order the
        // sensors arrive.
        view.Text(Address(n), QString());
    }
    // {} gives eight empty texts for the seen readings.
    NoSlotReadings(view, {});
    return view;
}
