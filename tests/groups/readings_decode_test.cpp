// The numbers each decoder puts beside its texts: a reply in, the readings (key, value, unit) out, with
// "НД", dashes and blanks as readings without a value.
#include <gtest/gtest.h>

#include <vector>

#include "groups/can/can_decoder.h"
#include "groups/counters/counters_decoder.h"
#include "groups/gps/gps_decoder.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/lls/lls_decoder.h"
#include "groups/onewire/onewire_decoder.h"
#include "reading_lookup.h"
#include "support/locale_guard.h"
#include "support/qt_printers.h"

namespace {

const QString kVolts = QStringLiteral("В");
// Default-constructed and empty: the unit of readings declared without one.
const QString kNoUnit;

DecodedView InputsOnHardware4() {
    // The arguments are hardware 4, multiplier 2.5 and 1.0. Analog input 1 reads 500, so its
    // product is 500 × 2.5 = 1250, and a digital value of 2 counts as set.
    return DecodeInputs("INPUTS_STATE:1,0,2,0,1,0,0,0,500,600,400,181;", 4, 2.5, 1.0);
}
DecodedView InputsOnHardware3() {
    // Hardware 3 selects the polynomial supply conversion: a raw supply of 400 gives 9.2869 V
    // here, against 14.0 V from the linear one on hardware 4.
    return DecodeInputs("INPUTS_STATE:0,0,0,0,0,0,0,0,0,0,400,400;", 3, 1.0, 1.0);
}
// The product of the reading and a multiplier beyond any double.
DecodedView InputsHugeMultiplier() {
    // 1023 × 1e308 exceeds the largest double, so the product reading has no value.
    return DecodeInputs("INPUTS_STATE:0,0,0,0,0,0,0,0,1023,0,0,0;", 4, 1e308, 1.0);
}
DecodedView InputsElevenNumbers() {
    // Eleven numbers instead of twelve, followed by trailing spaces, so every input is dashed and
    // its readings carry no value.
    return DecodeInputs("INPUTS_STATE:1,0,1,0,1,0,1,0,500,600,700;    ", 4, 1.0, 1.0);
}
DecodedView OutputsConfirmed() {
    return OutputsView({true, false});
}
DecodedView CountersAfterFive() {
    // Totals carry over between replies. Counter 1 already holds 5, and the reply adds 3, making
    // 8.
    CounterTotals totals{};
    totals[0] = 5;
    // Each counter takes two numbers, the count and then the frequency in hundredths of a hertz.
    // "3,1234" gives counter 1 a frequency of 12.34 Hz, and counter 8's "-2,7" lowers its zero
    // total to -2. The reply has no closing ';'.
    return DecodeCounters("COUNTERS_STATE:3,1234,0,0,0,0,0,0,0,0,0,0,0,0,-2,7", totals).view;
}
DecodedView CounterFiveBlanked() {
    return CounterBlankView(5);
}
// Sensor n at level 100 * n and 10 + n degrees; sensor 3 does not answer (-1, as the tracker reports it).
DecodedView LlsWithSensorThreeSilent() {
    // The numbers come in pairs of level and temperature. Sensor 3's "-1,-1" makes it unseen, with
    // neither level nor temperature, and the last pair gives -18 degrees.
    return DecodeLls("LLS_STATE:100,11,200,12,-1,-1,400,14,500,15,600,16,700,17,800,-18;");
}
DecodedView LlsSensorSevenBlanked() {
    return LlsBlankView(7);
}
// Slots 1 to 3 configured, slot 3 for a sensor that read 1264 (24 degrees); an unconfigured sensor without a
// reading takes the first free slot, 4.
DecodedView OwTempsTwoSensors() {
    OwSlotAddresses slotEdits;
    slotEdits[0] = QStringLiteral("0000000000000001");
    slotEdits[1] = QStringLiteral("0000000000000002");
    // Slots 1 to 3 all hold edits, so the unconfigured sensor skips them and takes slot 4.
    slotEdits[2] = QStringLiteral("3E041691604CFF28");
    return OwTempsView({{"3E041691604CFF28", 1264, true}, {"AA00000000000001", 0, true}}, slotEdits);
}
DecodedView OwKeyTouched() {
    // One touched key gives one event reading with value 1.
    return IButtonsView({"01A2B3C4D5E6F708"});
}
DecodedView OwSlotSixBlanked() {
    return OwSlotBlankView(6);
}
DecodedView OwConfigSlotOne() {
    std::vector<std::uint8_t> record(476, 0);
    record[0] = 4;  // bit 2: slot 1 configured
    return OwConfigView(record);
}
DecodedView GpsValidFix() {
    // Coordinates are in millionths of a degree: 55150206 becomes 55.150206. The third field 1
    // means a fix and the fifth gives 9 satellites. The antenna raw value 1000 becomes 1000 × 3.3
    // / 1023 ≈ 3.2258 V.
    return DecodeGps("GPS_STATE:55150206,37608333,1,1340000000,9,1000;",
                     QStringLiteral("https://maps.google.com"));
}
DecodedView GpsNoFixSouthWestAntennaBetweenStates() {
    // Negative coordinates give south and west, and 1015 leaves the antenna between states, so
    // only its voltage becomes a reading.
    return DecodeGps("GPS_STATE:-33868800,-151209300,0,1340000000,3,1015;",
                     QStringLiteral("https://m.example"));
}
DecodedView GpsAntennaAbsent() {
    // An antenna raw value of 1023 reads as absent: value 2, code "absent".
    return DecodeGps("GPS_STATE:0,0,1,0,0,1023;", QStringLiteral("https://m.example"));
}

DecodedView Can(std::vector<CanFrame> frames) {
    // An empty CanListKeys is passed with every frame set.
    return DecodeCan(frames, CanListKeys{});
}
// Speed 60 with cruise and brake on, clutch off, parking brake on; then the other panels and both lists.
DecodedView CanEveryGroupAvailable() {
    // Each first word gives data bytes 0 to 3 low byte first, as the hex "04 00 3C 11 …" in
    // ReadingsOfCan shows; byte 2, 0x3C, is the speed of 60.
    return Can({
        {0x18FEF100, 0x113C0004, 0xFFFFFFFF},  // CCVS
        {0x0CF00300, 0x00006400, 0xFFFFFFFF},  // EEC2: pedal byte 100
        {0x0CF00400, 0x20000000, 0xFFFFFF4E},  // EEC1: 0x4E20 = 20000 x 0.125 rpm
        {0x18FEEE00, 0x2A404678, 0xFFFFFFFF},  // ET1: 120, 70, 0x2A40
        {0x18FEE500, 20, 0xFFFFFFFF},          // HOURS
        {0x18FEC100, 1000, 0xFFFFFFFF},        // VDHR: trip not available
        {0x18FEC000, 0x007D7F00, 0xFFFFFFFF},  // SERV: 32127 x 5 - 160635
        {0x18FEE900, 0xFFFFFFFF, 7},           // LFC
        {0x18FEF200, 0xFFFF00FF, 0xFFFFFFFF},  // LFE: 255
        {0x18FEFC21, 0x00000D00, 0xFFFFFFFF},  // DD from tank 0x21: byte 2 = 13
        {0x18FEEA17, 0x0007D023, 0xFFFFFFFF},  // VW: axle 2, tire 3, 2000 x 0.5 kg
    });
}
DecodedView CanNothingAvailable() {
    // Fields made of 0xFF bytes read as not available, so their readings are present without a
    // value.
    return Can({
        {0x18FEF100, 0xFFFF0000, 0xFFFFFFFF},  // speed and the three switches of byte 4
        {0x0CF00300, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x0CF00400, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x18FEEE00, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x18FEE500, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x18FEC000, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x18FEE900, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x18FEF200, 0xFFFFFFFF, 0xFFFFFFFF},
    });
}
DecodedView CanServiceOverdue() {
    // SERV with all zero bytes gives 0 × 5 − 160635 = −160635 km, a negative service distance.
    return Can({{0x18FEC000, 0, 0}});
}

struct ReadingCase {
    const char* name;
    // A plain function, so each case decodes its own view inside the test, and the pointers
    // ReadingOf returns stay valid for the whole check.
    DecodedView (*decode)();
    const char* key;
    // An optional set to none expects the reading to exist without a value.
    std::optional<double> value;  // none: the reading is there without a value
    QString unit;
};

// Lets the test framework print a case as its name and key.
void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << c.name << " " << c.key;
}

class Readings : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(Readings, CarryTheNumberBehindTheText) {
    // Runs each case under the Russian locale, which writes numbers with a decimal comma, so the
    // shown texts compared below follow that locale.
    const LocaleGuard comma(QLocale::Russian, QLocale::Russia);
    const ReadingCase& c = GetParam();
    const DecodedView view = c.decode();
    ExpectReading(view, QString::fromLatin1(c.key), c.value, c.unit);
    // Beyond the one key, every reading in the view must carry the text its control shows in that
    // same view.
    ExpectReadingsShowTheirControlsText(view);
}

const QString kDegrees = QStringLiteral("°C");
constexpr std::nullopt_t kNone = std::nullopt;

// Worked values: supply raw 400 gives 14.0 V linearly on hardware 4, while the backup uses the
// polynomial on hardware 4 as well. Dashed and reset cases have no value but keep their declared
// units.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Readings,
    ::testing::Values(
        ReadingCase{"Set", InputsOnHardware4, "inputs.in.1", 1, kNoUnit},
        ReadingCase{"Clear", InputsOnHardware4, "inputs.in.2", 0, kNoUnit},
        ReadingCase{"TwoIsSet", InputsOnHardware4, "inputs.in.3", 1, kNoUnit},
        ReadingCase{"AnalogRaw", InputsOnHardware4, "inputs.ain.1.raw", 500, kNoUnit},
        ReadingCase{"AnalogVolts", InputsOnHardware4, "inputs.ain.1.v", 4.0651, kVolts},
        ReadingCase{"AnalogProduct", InputsOnHardware4, "inputs.ain.1.calc", 1250, kNoUnit},
        ReadingCase{"SecondAnalogVolts", InputsOnHardware4, "inputs.ain.2.v", 14.0706, kVolts},
        ReadingCase{"SupplyRaw", InputsOnHardware4, "inputs.supply.raw", 400, kNoUnit},
        ReadingCase{"SupplyLinearFromHardware4", InputsOnHardware4, "inputs.supply.v", 14.0, kVolts},
        ReadingCase{"SupplyPolynomialUpToHardware3", InputsOnHardware3, "inputs.supply.v", 9.286890912,
                    kVolts},
        ReadingCase{"BackupAlwaysPolynomial", InputsOnHardware4, "inputs.backup.v", 4.032417935010665,
                    kVolts},
        ReadingCase{"BackupRaw", InputsOnHardware4, "inputs.backup.raw", 181, kNoUnit},
        ReadingCase{"ProductBeyondADouble", InputsHugeMultiplier, "inputs.ain.1.calc", kNone, kNoUnit},
        ReadingCase{"DashedInput", InputsElevenNumbers, "inputs.in.1", kNone, kNoUnit},
        ReadingCase{"DashedSupply", InputsElevenNumbers, "inputs.supply.v", kNone, kVolts},
        ReadingCase{"DashedProduct", InputsElevenNumbers, "inputs.ain.2.calc", kNone, kNoUnit},
        ReadingCase{"ResetSupply", InputsResetView, "inputs.backup.raw", kNone, kNoUnit},
        ReadingCase{"ResetOutputUnknown", InputsResetView, "inputs.out.2", kNone, kNoUnit},
        ReadingCase{"OutputConfirmedOn", OutputsConfirmed, "inputs.out.1", 1, kNoUnit},
        ReadingCase{"OutputConfirmedOff", OutputsConfirmed, "inputs.out.2", 0, kNoUnit}));

INSTANTIATE_TEST_SUITE_P(
    Counters, Readings,
    ::testing::Values(ReadingCase{"TotalAdds", CountersAfterFive, "counters.1.total", 8, kNoUnit},
                      ReadingCase{"NegativeCountLowers", CountersAfterFive, "counters.8.total", -2, kNoUnit},
                      ReadingCase{"FrequencyInHertz", CountersAfterFive, "counters.1.freq", 12.34, "Гц"},
                      ReadingCase{"ZeroFrequency", CountersAfterFive, "counters.2.freq", 0, "Гц"},
                      ReadingCase{"BlankedTotal", CounterFiveBlanked, "counters.5.total", kNone, kNoUnit},
                      ReadingCase{"BlankedFrequency", CounterFiveBlanked, "counters.5.freq", kNone, "Гц"},
                      ReadingCase{"ResetTotal", CountersResetView, "counters.8.total", kNone, kNoUnit}));

INSTANTIATE_TEST_SUITE_P(
    Lls, Readings,
    ::testing::Values(
        ReadingCase{"Level", LlsWithSensorThreeSilent, "lls.2.level", 200, kNoUnit},
        ReadingCase{"Temperature", LlsWithSensorThreeSilent, "lls.2.temp", 12, kDegrees},
        ReadingCase{"NegativeTemperature", LlsWithSensorThreeSilent, "lls.8.temp", -18, kDegrees},
        ReadingCase{"Answers", LlsWithSensorThreeSilent, "lls.1.seen", 1, kNoUnit},
        ReadingCase{"SilentSensor", LlsWithSensorThreeSilent, "lls.3.seen", 0, kNoUnit},
        ReadingCase{"SilentSensorsLevel", LlsWithSensorThreeSilent, "lls.3.level", kNone, kNoUnit},
        ReadingCase{"SilentSensorsTemperature", LlsWithSensorThreeSilent, "lls.3.temp", kNone, kDegrees},
        ReadingCase{"BlankedLevel", LlsSensorSevenBlanked, "lls.7.level", kNone, kNoUnit},
        ReadingCase{"BlankedTemperature", LlsSensorSevenBlanked, "lls.7.temp", kNone, kDegrees},
        ReadingCase{"ResetSeen", LlsResetView, "lls.4.seen", kNone, kNoUnit}));

INSTANTIATE_TEST_SUITE_P(
    OneWire, Readings,
    ::testing::Values(ReadingCase{"ConfiguredSlot", OwTempsTwoSensors, "onewire.3.temp", 24, kDegrees},
                      ReadingCase{"ConfiguredSlotSeen", OwTempsTwoSensors, "onewire.3.seen", 1, kNoUnit},
                      ReadingCase{"NoReadingInTakenSlot", OwTempsTwoSensors, "onewire.4.temp", kNone,
                                  kDegrees},
                      ReadingCase{"TakenSlotSeen", OwTempsTwoSensors, "onewire.4.seen", 1, kNoUnit},
                      ReadingCase{"OtherSlotNotSeen", OwTempsTwoSensors, "onewire.2.seen", 0, kNoUnit},
                      ReadingCase{"KeyTouched", OwKeyTouched, "onewire.ibutton", 1, kNoUnit},
                      ReadingCase{"BlankedSlot", OwSlotSixBlanked, "onewire.6.temp", kNone, kDegrees},
                      ReadingCase{"ConfigurationRead", OwConfigSlotOne, "onewire.1.temp", kNone, kDegrees},
                      ReadingCase{"ConfigurationReadSeen", OwConfigSlotOne, "onewire.1.seen", kNone, kNoUnit},
                      ReadingCase{"ResetSeen", OneWireResetView, "onewire.8.seen", kNone, kNoUnit}));

INSTANTIATE_TEST_SUITE_P(
    Gps, Readings,
    ::testing::Values(ReadingCase{"Fix", GpsValidFix, "gps.fix", 1, kNoUnit},
                      ReadingCase{"NoFix", GpsNoFixSouthWestAntennaBetweenStates, "gps.fix", 0, kNoUnit},
                      ReadingCase{"Satellites", GpsValidFix, "gps.satellites", 9, kNoUnit},
                      ReadingCase{"Latitude", GpsValidFix, "gps.lat", 55.150206, "°"},
                      ReadingCase{"South", GpsNoFixSouthWestAntennaBetweenStates, "gps.lat", -33.8688, "°"},
                      ReadingCase{"West", GpsNoFixSouthWestAntennaBetweenStates, "gps.lon", -151.2093, "°"},
                      ReadingCase{"AntennaVolts", GpsValidFix, "gps.antenna.v", 3.225806451612903, kVolts},
                      ReadingCase{"AntennaConnected", GpsValidFix, "gps.antenna", 1, kNoUnit},
                      ReadingCase{"AntennaAbsent", GpsAntennaAbsent, "gps.antenna", 2, kNoUnit}));

INSTANTIATE_TEST_SUITE_P(
    Can, Readings,
    ::testing::Values(
        ReadingCase{"Speed", CanEveryGroupAvailable, "can.speed", 60, "км/ч"},
        ReadingCase{"Cruise", CanEveryGroupAvailable, "can.cruise", 1, kNoUnit},
        ReadingCase{"Brake", CanEveryGroupAvailable, "can.brake", 1, kNoUnit},
        ReadingCase{"Clutch", CanEveryGroupAvailable, "can.clutch", 0, kNoUnit},
        ReadingCase{"ParkingBrake", CanEveryGroupAvailable, "can.parking_brake", 1, kNoUnit},
        ReadingCase{"Accelerator", CanEveryGroupAvailable, "can.accel", 40, "%"},
        ReadingCase{"EngineSpeed", CanEveryGroupAvailable, "can.engine_speed", 2500, "об/мин"},
        ReadingCase{"Coolant", CanEveryGroupAvailable, "can.coolant_temp", 80, kDegrees},
        ReadingCase{"FuelTemperature", CanEveryGroupAvailable, "can.fuel_temp", 30, kDegrees},
        ReadingCase{"Oil", CanEveryGroupAvailable, "can.oil_temp", 65, kDegrees},
        ReadingCase{"EngineHours", CanEveryGroupAvailable, "can.engine_hours", 1, "ч"},
        ReadingCase{"TotalDistance", CanEveryGroupAvailable, "can.total_distance", 5000, "м"},
        ReadingCase{"TripNotAvailable", CanEveryGroupAvailable, "can.trip_distance", kNone, "м"},
        ReadingCase{"ServiceDue", CanEveryGroupAvailable, "can.service_distance", 0, "км"},
        ReadingCase{"ServiceOverdue", CanServiceOverdue, "can.service_distance", -160635, "км"},
        ReadingCase{"TotalFuel", CanEveryGroupAvailable, "can.total_fuel", 3, "л"},
        ReadingCase{"FuelRate", CanEveryGroupAvailable, "can.fuel_rate", 12.75, "л/ч"},
        ReadingCase{"FuelLevelRow", CanEveryGroupAvailable, "can.fuel_level.18FEFC21", 5.2, "%"},
        ReadingCase{"FuelLevelConverter", CanEveryGroupAvailable, "can.fuel_level.18FEFC21.adc", 13, kNoUnit},
        ReadingCase{"AxleLoadCell", CanEveryGroupAvailable, "can.axle_load.2.4", 1000, "кг"},
        ReadingCase{"SpeedNotAvailable", CanNothingAvailable, "can.speed", kNone, "км/ч"},
        ReadingCase{"GreyBox", CanNothingAvailable, "can.brake", kNone, kNoUnit},
        ReadingCase{"AcceleratorNotAvailable", CanNothingAvailable, "can.accel", kNone, "%"},
        ReadingCase{"EngineSpeedNotAvailable", CanNothingAvailable, "can.engine_speed", kNone, "об/мин"},
        ReadingCase{"OilNotAvailable", CanNothingAvailable, "can.oil_temp", kNone, kDegrees},
        ReadingCase{"HoursNotAvailable", CanNothingAvailable, "can.engine_hours", kNone, "ч"},
        ReadingCase{"ServiceNotAvailable", CanNothingAvailable, "can.service_distance", kNone, "км"},
        ReadingCase{"TotalFuelNotAvailable", CanNothingAvailable, "can.total_fuel", kNone, "л"},
        ReadingCase{"FuelRateNotAvailable", CanNothingAvailable, "can.fuel_rate", kNone, "л/ч"},
        ReadingCase{"ResetSpeed", CanResetView, "can.speed", kNone, "км/ч"},
        ReadingCase{"ResetBox", CanResetView, "can.cruise", kNone, kNoUnit},
        ReadingCase{"ResetTemperature", CanResetView, "can.coolant_temp", kNone, kDegrees}));

// A reply that changes nothing on screen gives no readings either: there is nothing new to record.
TEST(ReadingsOfUnchangedDisplays, AreNone) {
    EXPECT_TRUE(
        DecodeCounters("COUNTERS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", {}).view.readings.empty());
    EXPECT_TRUE(DecodeLls("LLS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15").readings.empty());
    // A GPS reply with five fields also gives no readings.
    EXPECT_TRUE(DecodeGps("GPS_STATE:1,2,3,4,5;", QStringLiteral("https://m.example")).readings.empty());
    // The antenna between its states leaves its state alone; the voltage is still shown.
    const DecodedView between = GpsNoFixSouthWestAntennaBetweenStates();
    EXPECT_EQ(ReadingOf(between, QStringLiteral("gps.antenna")), nullptr);
    EXPECT_NE(ReadingOf(between, QStringLiteral("gps.antenna.v")), nullptr);
    // A group no panel or list decodes is shown in the list of the rest, without a reading.
    EXPECT_TRUE(Can({{0x18FEF300, 0x01020304, 0x05060708}}).readings.empty());
}

TEST(ReadingsOfEvents, CarryWhatHappenedAsTheirCode) {
    const DecodedView keys = IButtonsView({"01A2B3C4D5E6F708", "01000000000000FF"});
    // Two keys give two readings, in the order of the keys.
    ASSERT_EQ(keys.readings.size(), 2u);
    // The code of a key reading is the key itself, exactly as read.
    EXPECT_EQ(keys.readings[0].code, QStringLiteral("01A2B3C4D5E6F708"));
    EXPECT_EQ(keys.readings[1].code, QStringLiteral("01000000000000FF"));
    EXPECT_EQ(keys.readings[1].shown, QStringLiteral("Считан iButton: 01000000000000FF"));
    EXPECT_EQ(keys.readings[1].decl->kind, ReadingKind::Event);

    const DecodedView antennaView = GpsAntennaAbsent();
    const Reading* absent = ReadingOf(antennaView, QStringLiteral("gps.antenna"));
    ASSERT_NE(absent, nullptr);
    // The antenna's code names its state rather than the number 2 that its value carries.
    EXPECT_EQ(absent->code, QStringLiteral("absent"));
    EXPECT_EQ(absent->shown, QStringLiteral("Статус: антенна отсутствует"));
}

// Every CAN reading carries the record it came from: identifier, group, source address and data bytes.
TEST(ReadingsOfCan, CarryTheirRecord) {
    const DecodedView view = CanEveryGroupAvailable();
    const Reading* level = ReadingOf(view, QStringLiteral("can.fuel_level.18FEFC21"));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->record.has_value());
    EXPECT_EQ(level->record->identifier, 0x18FEFC21u);
    // The group comes from the identifier's middle bytes (0xFEFC) and the source from its low byte
    // (0x21). DataHex lists both data words low byte first, so 0x00000D00 gives "00 0D 00 00".
    EXPECT_EQ(level->record->group, 0xFEFCu);
    EXPECT_EQ(level->record->source, 0x21u);
    EXPECT_EQ(level->record->DataHex(), QStringLiteral("00 0D 00 00 FF FF FF FF"));

    const Reading* speed = ReadingOf(view, QStringLiteral("can.speed"));
    ASSERT_NE(speed, nullptr);
    ASSERT_TRUE(speed->record.has_value());
    EXPECT_EQ(speed->record->DataHex(), QStringLiteral("04 00 3C 11 FF FF FF FF"));
    const Reading* load = ReadingOf(view, QStringLiteral("can.axle_load.2.4"));
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->record.has_value());
    EXPECT_EQ(load->record->identifier, 0x18FEEA17u);
    EXPECT_EQ(load->record->source, 0x17u);
    // Every reading in the view has a record, not just the three checked above.
    for (const Reading& reading : view.readings)
        EXPECT_TRUE(reading.record.has_value()) << reading.Key().toStdString();
    // The placeholders come from no record.
    for (const Reading& reading : CanResetView().readings)
        EXPECT_FALSE(reading.record.has_value()) << reading.Key().toStdString();
}

}  // namespace
