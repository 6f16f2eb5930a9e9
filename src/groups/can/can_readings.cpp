/*
 * Builds the tab's reading declarations once and hands them out, either by reference or as a list
 * of pointers in the tab's order. Panel and Box fill the fields shared by the fixed readings. The
 * three list readings instead carry a key and name with a %1 placeholder, plus functions that turn
 * a row's instance number into text for it.
 */
#include "groups/can/can_readings.h"

#include "base/phrase.h"
#include "groups/can/can_names.h"

namespace can {
namespace {

// Gives eight upper-case hex digits, zero-padded: for example, identifier 0x18FEF1 becomes
// "0018FEF1". It uses the same format as the panels' ID edits.
QString IdentifierText(std::uint32_t identifier) {
    return QString::asprintf("%08X", identifier);
}

// Splits an instance built by AxleWheel(axle, column) = axle*100 + column. For example, 302 gives
// "3.2". The split is exact only while the column stays below 100; columns run 1..16.
QString AxleWheelKey(std::uint32_t instance) {
    return QStringLiteral("%1.%2").arg(instance / 100).arg(instance % 100);
}

// Applies the same split as AxleWheelKey for the display name: 302 fills %1 with 3 and %2 with 2.
QString AxleWheelName(std::uint32_t instance) {
    return Phrase("can", "ось %1, колесо %2").arg(instance / 100).arg(instance % 100);
}

// Declares a numeric reading shown on a panel label. Its kind is left at the declaration's
// default.
ReadingDecl Panel(const char* key, const QString& name, const QString& unit, const QString& control) {
    return {.key = QString::fromLatin1(key), .tab = kTab, .name = name, .unit = unit, .control = control};
}

// Declares a state reading with no unit. ShowBox reads it as 0, as 1, or with no value when the
// state is 3.
ReadingDecl Box(const char* key, const QString& name, const QString& control) {
    return {.key = QString::fromLatin1(key),
            .tab = kTab,
            .name = name,
            .control = control,
            .kind = ReadingKind::State};
}

}  // namespace

// The set is built on the first call only, and later calls return the same object. That keeps the
// pointers handed out by ReadingList valid for the life of the program.
const ReadingSet& Readings() {
    const QString degrees = QStringLiteral("°C");
    // The three list readings at the end leave %1 in both key and name. Their instanceText and
    // instanceName functions produce the text that fills it for each row.
    static const ReadingSet set{
        .speed = Panel("can.speed", Phrase("can", "Скорость"), Phrase("can", "км/ч"), kSpeed),
        .cruise = Box("can.cruise", Phrase("can", "Круиз-контроль"), kCruise),
        .clutch = Box("can.clutch", Phrase("can", "Сцепление"), kClutch),
        .brake = Box("can.brake", Phrase("can", "Тормоз"), kBrake),
        .parkingBrake = Box("can.parking_brake", Phrase("can", "Ручной тормоз"), kParkingBrake),
        .accelerator = Panel("can.accel", Phrase("can", "Педаль акселератора"), QStringLiteral("%"), kAccel),
        .engineSpeed = Panel("can.engine_speed", Phrase("can", "Обороты двигателя"), Phrase("can", "об/мин"),
                             kEngineSpeed),
        .coolant = Panel("can.coolant_temp", Phrase("can", "Температура охлаждающей жидкости"), degrees,
                         kCoolantTemperature),
        .oil = Panel("can.oil_temp", Phrase("can", "Температура масла"), degrees, kOilTemperature),
        .fuelTemperature =
            Panel("can.fuel_temp", Phrase("can", "Температура топлива"), degrees, kFuelTemperature),
        .engineHours = Panel("can.engine_hours", Phrase("can", "Моточасы"), Phrase("can", "ч"), kEngineHours),
        .totalDistance =
            Panel("can.total_distance", Phrase("can", "Общий пробег"), Phrase("can", "м"), kTotalDistance),
        .tripDistance =
            Panel("can.trip_distance", Phrase("can", "Дневной пробег"), Phrase("can", "м"), kTripDistance),
        .serviceDistance = Panel("can.service_distance", Phrase("can", "Пробег до ТО"), Phrase("can", "км"),
                                 kServiceDistance),
        .totalFuel =
            Panel("can.total_fuel", Phrase("can", "Общий расход топлива"), Phrase("can", "л"), kTotalFuel),
        .fuelRate = Panel("can.fuel_rate", Phrase("can", "Мгновенный расход топлива"), Phrase("can", "л/ч"),
                          kFuelRate),
        .fuelLevel = {.key = QStringLiteral("can.fuel_level.%1"),
                      .tab = kTab,
                      .name = Phrase("can", "Уровень топлива, ID %1"),
                      .unit = QStringLiteral("%"),
                      .control = kFuelLevels,
                      .instanceText = IdentifierText},
        .fuelLevelConverter = {.key = QStringLiteral("can.fuel_level.%1.adc"),
                               .tab = kTab,
                               .name = Phrase("can", "Уровень топлива, ID %1, АЦП"),
                               .control = kFuelLevels,
                               .instanceText = IdentifierText},
        .axleLoad = {.key = QStringLiteral("can.axle_load.%1"),
                     .tab = kTab,
                     .name = Phrase("can", "Нагрузка на ось: %1"),
                     .unit = Phrase("can", "кг"),
                     .control = kAxleLoads,
                     .instanceText = AxleWheelKey,
                     .instanceName = AxleWheelName},
    };
    return set;
}

// Lists all 19 fields of ReadingSet: the panel readings first, then the fuel level, converter and
// axle load list readings. A field added to ReadingSet appears here only if it is added by hand.
ReadingDecls ReadingList() {
    const ReadingSet& r = Readings();
    return {&r.speed,           &r.cruise,          &r.clutch,
            &r.brake,           &r.parkingBrake,    &r.accelerator,
            &r.engineSpeed,     &r.coolant,         &r.oil,
            &r.fuelTemperature, &r.engineHours,     &r.totalDistance,
            &r.tripDistance,    &r.serviceDistance, &r.totalFuel,
            &r.fuelRate,        &r.fuelLevel,       &r.fuelLevelConverter,
            &r.axleLoad};
}

}  // namespace can
