#include "groups/can/can_readings.h"

#include "groups/can/can_names.h"

namespace can {
namespace {

QString IdentifierText(std::uint32_t identifier) {
    return QString::asprintf("%08X", identifier);
}

QString AxleWheelKey(std::uint32_t instance) {
    return QStringLiteral("%1.%2").arg(instance / 100).arg(instance % 100);
}

QString AxleWheelName(std::uint32_t instance) {
    return QStringLiteral("ось %1, колесо %2").arg(instance / 100).arg(instance % 100);
}

ReadingDecl Panel(const char* key, const QString& name, const QString& unit, const QString& control) {
    return {.key = QString::fromLatin1(key), .tab = kTab, .name = name, .unit = unit, .control = control};
}

ReadingDecl Box(const char* key, const QString& name, const QString& control) {
    return {.key = QString::fromLatin1(key),
            .tab = kTab,
            .name = name,
            .control = control,
            .kind = ReadingKind::State};
}

}  // namespace

const ReadingSet& Readings() {
    const QString degrees = QStringLiteral("°C");
    static const ReadingSet set{
        .speed = Panel("can.speed", QStringLiteral("Скорость"), QStringLiteral("км/ч"), kSpeed),
        .cruise = Box("can.cruise", QStringLiteral("Круиз-контроль"), kCruise),
        .clutch = Box("can.clutch", QStringLiteral("Сцепление"), kClutch),
        .brake = Box("can.brake", QStringLiteral("Тормоз"), kBrake),
        .parkingBrake = Box("can.parking_brake", QStringLiteral("Ручной тормоз"), kParkingBrake),
        .accelerator = Panel("can.accel", QStringLiteral("Педаль акселератора"), QStringLiteral("%"), kAccel),
        .engineSpeed = Panel("can.engine_speed", QStringLiteral("Обороты двигателя"),
                             QStringLiteral("об/мин"), kEngineSpeed),
        .coolant = Panel("can.coolant_temp", QStringLiteral("Температура охлаждающей жидкости"), degrees,
                         kCoolantTemperature),
        .oil = Panel("can.oil_temp", QStringLiteral("Температура масла"), degrees, kOilTemperature),
        .fuelTemperature =
            Panel("can.fuel_temp", QStringLiteral("Температура топлива"), degrees, kFuelTemperature),
        .engineHours =
            Panel("can.engine_hours", QStringLiteral("Моточасы"), QStringLiteral("ч"), kEngineHours),
        .totalDistance =
            Panel("can.total_distance", QStringLiteral("Общий пробег"), QStringLiteral("м"), kTotalDistance),
        .tripDistance =
            Panel("can.trip_distance", QStringLiteral("Дневной пробег"), QStringLiteral("м"), kTripDistance),
        .serviceDistance = Panel("can.service_distance", QStringLiteral("Пробег до ТО"), QStringLiteral("км"),
                                 kServiceDistance),
        .totalFuel =
            Panel("can.total_fuel", QStringLiteral("Общий расход топлива"), QStringLiteral("л"), kTotalFuel),
        .fuelRate = Panel("can.fuel_rate", QStringLiteral("Мгновенный расход топлива"), QStringLiteral("л/ч"),
                          kFuelRate),
        .fuelLevel = {.key = QStringLiteral("can.fuel_level.%1"),
                      .tab = kTab,
                      .name = QStringLiteral("Уровень топлива, ID %1"),
                      .unit = QStringLiteral("%"),
                      .control = kFuelLevels,
                      .instanceText = IdentifierText},
        .fuelLevelConverter = {.key = QStringLiteral("can.fuel_level.%1.adc"),
                               .tab = kTab,
                               .name = QStringLiteral("Уровень топлива, ID %1, АЦП"),
                               .control = kFuelLevels,
                               .instanceText = IdentifierText},
        .axleLoad = {.key = QStringLiteral("can.axle_load.%1"),
                     .tab = kTab,
                     .name = QStringLiteral("Нагрузка на ось: %1"),
                     .unit = QStringLiteral("кг"),
                     .control = kAxleLoads,
                     .instanceText = AxleWheelKey,
                     .instanceName = AxleWheelName},
    };
    return set;
}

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
