// The readings the groups declare and the readings their decoders make are the same set: no decoder makes
// a reading nobody declared, and every declared key comes out of some decoder path.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <vector>

#include "groups/all/all_groups.h"
#include "groups/can/can_decoder.h"
#include "groups/counters/counters_decoder.h"
#include "groups/gps/gps_decoder.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/lls/lls_decoder.h"
#include "groups/onewire/onewire_decoder.h"
#include "support/qt_printers.h"

namespace {

// Concatenates every tab's declarations in AllReadings order. Duplicates are kept, so the key test
// can still catch a key declared twice.
ReadingDecls Declared() {
    ReadingDecls all;
    for (const ReadingTab& tab : AllReadings())
        all.insert(all.end(), tab.readings.begin(), tab.readings.end());
    return all;
}

// One view from each decoder path that shows values, and from each that blanks them.
std::vector<DecodedView> EveryPath() {
    std::vector<std::uint8_t> config(476, 0);
    // 0xFF and 0x03 set bits 0 to 9, and slots 1 to 8 sit at bits 2 to 9.
    config[0] = 0xFF;
    config[1] = 0x03;  // every slot configured
    OwSlotAddresses slotEdits;
    // Slot 1's edit holds the address the temperatures view reports, so that view takes the
    // configured-slot path rather than the free-slot one.
    slotEdits[0] = QStringLiteral("3E041691604CFF28");
    // The last frame, 0x18FEF300, makes no reading in the decode tests. Passed with CanListKeys{},
    // all these frames go through a single DecodeCan call.
    const std::vector<CanFrame> frames = {
        {0x18FEF100, 0x113C0004, 0xFFFFFFFF}, {0x0CF00300, 0x00006400, 0}, {0x0CF00400, 0x20000000, 0x4E},
        {0x18FEEE00, 0x2A404678, 0},          {0x18FEE500, 20, 0},         {0x18FEC100, 1000, 2000},
        {0x18FEC000, 0x007D7F00, 0},          {0x18FEE900, 0, 7},          {0x18FEF200, 0x64, 0},
        {0x18FEFC21, 0x00000D00, 0},          {0x18FEEA17, 0x0007D023, 0}, {0x18FEF300, 1, 2},
    };
    return {
        DecodeInputs("INPUTS_STATE:1,0,1,0,1,0,1,0,500,600,700,800;", 4, 1.0, 1.0),
        DecodeInputs("INPUTS_STATE:1;", 4, 1.0, 1.0),
        InputsResetView(),
        OutputsView({true, true}),
        DecodeCounters("COUNTERS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16;", {}).view,
        CountersResetView(),
        DecodeLls("LLS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16;"),
        LlsResetView(),
        OwTempsView({{"3E041691604CFF28", 1264, true}}, slotEdits),
        IButtonsView({"01A2B3C4D5E6F708"}),
        OwConfigView(config),
        OneWireResetView(),
        DecodeGps("GPS_STATE:55150206,37608333,1,1340000000,9,1000;", QStringLiteral("https://m.example")),
        DecodeCan(frames, CanListKeys{}),
        CanResetView(),
    };
}

TEST(DeclaredReadings, HaveOneStableAsciiKeyEachAndTheirTexts) {
    // A key starts with a lowercase letter and has at least one dotted segment, and a segment may
    // be exactly "%1". "lls.%1.level" and "gps.fix" pass; "gps" or "LLS.level" fail.
    const QRegularExpression keyForm(QStringLiteral("^[a-z][a-z0-9_]*(\\.([a-z0-9_]+|%1))+$"));
    const QSet<QString> tabs = {QStringLiteral("Inputs"), QStringLiteral("LLSSensors"),
                                QStringLiteral("TabSheet1"), QStringLiteral("OWTab"),
                                QStringLiteral("GPSTab")};
    // Keys are gathered across all tabs, so a duplicate is caught even when the two declarations
    // sit on different tabs.
    QSet<QString> keys;
    for (const ReadingDecl* decl : Declared()) {
        const std::string key = decl->key.toStdString();
        EXPECT_TRUE(keyForm.match(decl->key).hasMatch()) << key;
        EXPECT_FALSE(keys.contains(decl->key)) << key << " is declared twice";
        keys.insert(decl->key);
        // A numbered or dynamic key has a place for its instance, a single one has none.
        EXPECT_EQ(decl->key.contains(QStringLiteral("%1")), decl->Numbered() || decl->Dynamic()) << key;
        EXPECT_FALSE(decl->Numbered() && decl->Dynamic()) << key;
        // These five tab names are the only ones allowed; the order test below pins their
        // sequence.
        EXPECT_TRUE(tabs.contains(decl->tab)) << key << " on " << decl->tab.toStdString();
        EXPECT_FALSE(decl->name.isEmpty()) << key;
        EXPECT_FALSE(decl->control.isEmpty()) << key;
    }
}

TEST(DeclaredReadings, AreTheOnesTheDecodersMake) {
    const ReadingDecls declared = Declared();
    QSet<QString> made;
    QSet<const ReadingDecl*> dynamicMade;
    for (const DecodedView& view : EveryPath()) {
        for (const Reading& reading : view.readings) {
            const std::string key = reading.Key().toStdString();
            ASSERT_NE(reading.decl, nullptr);
            // Declarations are compared by pointer, so a reading whose declaration is an equal
            // copy outside the list fails here.
            EXPECT_NE(std::find(declared.begin(), declared.end(), reading.decl), declared.end())
                << key << " is not declared";
            // A numbered instance must lie between 1 and the declaration's count; with a count of
            // 8, instances 1 to 8 pass and 0 or 9 fail.
            if (reading.decl->Numbered()) {
                EXPECT_GE(reading.instance, 1u) << key;
                EXPECT_LE(reading.instance, static_cast<std::uint32_t>(reading.decl->count)) << key;
            }
            // A dynamic key depends on the data, such as a CAN identifier, so it is tracked by its
            // declaration rather than by key.
            if (reading.decl->Dynamic()) dynamicMade.insert(reading.decl);
            made.insert(reading.Key());
        }
    }
    for (const ReadingDecl* decl : declared) {
        if (decl->Dynamic()) {
            EXPECT_TRUE(dynamicMade.contains(decl)) << decl->key.toStdString() << " comes out of no decoder";
            continue;
        }
        // A single declaration is checked once through Key(); a numbered one is checked once per
        // instance, 1 to count.
        const int count = decl->Numbered() ? decl->count : 1;
        for (int n = 1; n <= count; ++n) {
            const QString key = decl->Numbered() ? decl->Key(static_cast<std::uint32_t>(n)) : decl->Key();
            EXPECT_TRUE(made.contains(key)) << key.toStdString() << " comes out of no decoder";
        }
    }
}

TEST(DeclaredReadings, AreListedByTabInTheWindowsOrder) {
    QStringList order;
    for (const ReadingTab& tab : AllReadings()) {
        order << tab.tab;
        // Every declaration listed under a tab must name that same tab.
        for (const ReadingDecl* decl : tab.readings) EXPECT_EQ(decl->tab, tab.tab) << decl->key.toStdString();
    }
    EXPECT_EQ(order, QStringList({"Inputs", "LLSSensors", "TabSheet1", "OWTab", "GPSTab"}));
}

TEST(DeclaredReadings, MakeKeysNamesAndControlsOfTheirInstances) {
    // Designated initializers set only the named fields; the rest keep their defaults, so this
    // declaration is numbered through its count of 8.
    ReadingDecl numbered{.key = QStringLiteral("lls.%1.level"),
                         .tab = QStringLiteral("LLSSensors"),
                         .name = QStringLiteral("Датчик %1"),
                         .control = QStringLiteral("lblLLSLevel%1"),
                         .count = 8};
    EXPECT_EQ(numbered.Key(3), QStringLiteral("lls.3.level"));
    EXPECT_EQ(numbered.Name(3), QStringLiteral("Датчик 3"));
    EXPECT_EQ(numbered.Control(3), QStringLiteral("lblLLSLevel3"));

    ReadingDecl dynamic{.key = QStringLiteral("can.fuel_level.%1"),
                        .name = QStringLiteral("Уровень, ID %1"),
                        .control = QStringLiteral("lvCANFuelLevel"),
                        .instanceText = [](std::uint32_t id) { return QString::asprintf("%08X", id); }};
    EXPECT_EQ(dynamic.Key(0x18FEFC21), QStringLiteral("can.fuel_level.18FEFC21"));
    EXPECT_EQ(dynamic.Name(0x18FEFC21), QStringLiteral("Уровень, ID 18FEFC21"));
    EXPECT_EQ(dynamic.Control(0x18FEFC21), QStringLiteral("lvCANFuelLevel"));

    ReadingDecl single{
        .key = QStringLiteral("gps.fix"), .name = QStringLiteral("Фикс"), .control = QStringLiteral("x")};
    EXPECT_EQ(single.Key(), QStringLiteral("gps.fix"));
    EXPECT_EQ(single.Name(), QStringLiteral("Фикс"));

    const Reading* axle = nullptr;
    const std::vector<CanFrame> frames = {{0x18FEEA17, 0x0007D023, 0}};
    const DecodedView view = DecodeCan(frames, CanListKeys{});
    // Keeps the last reading of the view, which for this single frame is the axle load.
    for (const Reading& reading : view.readings) axle = &reading;
    ASSERT_NE(axle, nullptr);
    EXPECT_EQ(axle->Key(), QStringLiteral("can.axle_load.2.4"));
    // The name comes from the declaration and the reading's instance, and it agrees with the key
    // on axle 2 and wheel 4.
    EXPECT_EQ(axle->decl->Name(axle->instance), QStringLiteral("Нагрузка на ось: ось 2, колесо 4"));
}

}  // namespace
