// The names and units of the groups' readings in the language in use: the trend window and the CSV files
// show them through Translated(), long after the declarations were made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/phrase.h"
#include "groups/all/all_groups.h"
#include "groups/can/can_readings.h"
#include "groups/counters/counters_readings.h"
#include "groups/gps/gps_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/onewire/onewire_readings.h"
#include "marking_translator.h"
#include "support/qt_printers.h"
#include "support/table_translator.h"

namespace {

// An instance a declaration's name can be shown with: 1 for a numbered or single one, a typical row's key
// for the lists' readings.
std::uint32_t SampleInstance(const ReadingDecl& decl) {
    // The axle load name takes an axle and wheel pair built by can::AxleWheel, here axle 2, wheel
    // 3.
    if (&decl == &can::Readings().axleLoad) return can::AxleWheel(2, 3);
    // Dynamic declarations name one key per row; 0x18FEFC21 appears in a name as "ID 18FEFC21", as
    // a case below expects.
    if (decl.Dynamic()) return 0x18FEFC21;
    return 1;
}

// This goes over every declaration of every tab that AllReadings lists, so any name or unit the
// translator leaves in Cyrillic fails here.
TEST(ReadingsInEnglish, EveryDeclaredNameAndUnitIsAMarkedText) {
    const MarkingTranslator english;
    for (const ReadingTab& tab : AllReadings()) {
        for (const ReadingDecl* decl : tab.readings) {
            const QString name = decl->Name(SampleInstance(*decl));
            EXPECT_FALSE(HasCyrillic(Translated(name))) << name.toStdString();
            EXPECT_FALSE(HasCyrillic(Translated(decl->unit))) << decl->unit.toStdString();
        }
    }
}

// A declaration, the instance to name it with, and the English name and unit expected for that
// pair.
struct EnglishCase {
    const ReadingDecl* decl;
    std::uint32_t instance;
    const char* name;
    const char* unit;
};

TEST(ReadingsInEnglish, NamesWithTheirInstanceAndUnitsComeOutInEnglishAndBackInRussian) {
    const std::vector<EnglishCase> cases = {
        {&inputs::Readings().analogVolts, 2, "Analog input 2", "V"},
        {&inputs::Readings().output, 1, "Output 1, confirmed by tracker", ""},
        {&counters::Readings().frequency, 3, "Counter 3, frequency", "Hz"},
        {&onewire::Readings().iButton, 1, "iButton key touched", ""},
        {&gps::Readings().antennaVolts, 0, "GPS: antenna supply", "V"},
        {&can::Readings().engineSpeed, 0, "Engine speed", "rpm"},
        {&can::Readings().fuelLevel, 0x18FEFC21, "Fuel level, ID 18FEFC21", "%"},
        // The instance's own words are translated within the name.
        {&can::Readings().axleLoad, can::AxleWheel(2, 3), "Axle load: axle 2, wheel 3", "kg"},
    };
    // The names are built and kept before any translator exists, so that the English below can be
    // shown to come only from the translation in force.
    std::vector<QString> russianNames;
    for (const EnglishCase& c : cases) russianNames.push_back(c.decl->Name(c.instance));
    {
        // The table lives only in this block. Each entry pairs a Russian text with its English
        // one. The axle load case needs entries for both its sentence and its instance phrase, and
        // every unit needs its own entry.
        const TableTranslator english{{"Аналоговый вход %1", "Analog input %1"},
                                      {"В", "V"},
                                      {"Выход %1, подтверждён трекером", "Output %1, confirmed by tracker"},
                                      {"Счётчик %1, частота", "Counter %1, frequency"},
                                      {"Гц", "Hz"},
                                      {"Ключ iButton приложен", "iButton key touched"},
                                      {"GPS: питание антенны", "GPS: antenna supply"},
                                      {"Обороты двигателя", "Engine speed"},
                                      {"об/мин", "rpm"},
                                      {"Уровень топлива, ID %1", "Fuel level, ID %1"},
                                      {"Нагрузка на ось: %1", "Axle load: %1"},
                                      {"ось %1, колесо %2", "axle %1, wheel %2"},
                                      {"кг", "kg"}};
        for (const EnglishCase& c : cases) {
            EXPECT_EQ(Translated(c.decl->Name(c.instance)), QString::fromUtf8(c.name));
            EXPECT_EQ(Translated(c.decl->unit), QString::fromUtf8(c.unit)) << c.name;
        }
    }
    // Once the table is gone, Translated hands back the same Russian names, and each holds
    // Cyrillic, so the English matches above did come from the table.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Translated(cases[i].decl->Name(cases[i].instance)), russianNames[i]);
        EXPECT_TRUE(HasCyrillic(russianNames[i])) << russianNames[i].toStdString();
    }
}

}  // namespace
