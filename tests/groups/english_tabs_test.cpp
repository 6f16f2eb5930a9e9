// The groups' tabs in English: the texts they are built with, the texts their displays make, and Russian
// again when the translation goes. What the displays read back from the screen stays Russian.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <vector>

#include "groups/all/all_groups.h"
#include "groups/can/can_decoder.h"
#include "groups/can/can_names.h"
#include "groups/can/can_tab.h"
#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_tab.h"
#include "groups/gps/gps_decoder.h"
#include "groups/gps/gps_names.h"
#include "groups/gps/gps_tab.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_tab.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_tab.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_tab.h"
#include "marking_translator.h"
#include "support/qt_printers.h"
#include "support/table_translator.h"
#include "support/test_clocks.h"
#include "ui/containers.h"
#include "ui/find_control.h"
#include "ui/shown_text.h"
#include "ui/view_applier.h"
#include "view_lookup.h"

namespace {

// Identifiers of the CAN records the tests build. kSensor is the sensor address configured in slot
// 1, written as sixteen hexadecimal digits.
constexpr std::uint32_t kCcvs = 0x18FEF100;
constexpr std::uint32_t kAxleLoad = 0x18FEEA17;
const QString kSensor = QStringLiteral("3E041691604CFF28");

// Every text the controls under root show, in a fixed order.
QStringList ShownTexts(QWidget* root) {
    // Walks all descendants in findChildren order and takes each kind's visible text. A tree adds
    // its texts column by column, header before rows. Every widget adds its tooltip, even one of
    // no listed kind, so two calls on unchanged controls give lists that compare equal.
    QStringList texts;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            texts << group->title();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            texts << edit->text();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            texts << memo->toPlainText();
        } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
            for (int column = 0; column < list->columnCount(); ++column) {
                texts << list->headerItem()->text(column);
                for (int row = 0; row < list->topLevelItemCount(); ++row)
                    texts << list->topLevelItem(row)->text(column);
            }
        }
        texts << widget->toolTip();
    }
    return texts;
}

// A CAN record from its eight data bytes, byte 1 first.
CanFrame Frame(std::uint32_t identifier, std::array<std::uint8_t, 8> bytes) {
    // Packs bytes 1 to 4 into dataA and bytes 5 to 8 into dataB, with byte 1 lowest. Bytes 01 02
    // 03 04 give dataA 0x04030201, because the loop starts at the fourth byte and shifts each
    // earlier one in below it.
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    for (int i = 3; i >= 0; --i) {
        a = (a << 8) | bytes[static_cast<std::size_t>(i)];
        b = (b << 8) | bytes[static_cast<std::size_t>(i + 4)];
    }
    return CanFrame{identifier, a, b};
}

// An axle load record: the axle and the tire in byte 1, the load in half kilograms in bytes 2 and 3.
CanFrame AxleLoad(int axle, int tire, int kilograms) {
    // For axle 2, tire 3 and 1000 kg, byte 1 is 0x23 and halves is 2000 = 0x07D0. Byte 2 is then
    // 0xD0 and byte 3 is 0x07; the other five bytes are 0.
    const int halves = 2 * kilograms;
    return Frame(kAxleLoad,
                 {static_cast<std::uint8_t>(axle << 4 | tire), static_cast<std::uint8_t>(halves & 0xFF),
                  static_cast<std::uint8_t>(halves >> 8), 0, 0, 0, 0, 0});
}

// A 1-Wire configuration record with a sensor configured in slot 1.
std::vector<std::uint8_t> SlotOneConfigured() {
    // The record is 476 zero bytes, and only the flag word and slot 1's address get set.
    std::vector<std::uint8_t> record(476, 0);
    record[0] = 0x04;  // slot 1: bit 2 of the flag word
    // The sixteen hex digits become eight bytes, stored in reverse at offsets 12 to 19: the first
    // byte, 3E, goes to offset 19 and the last, 28, to offset 12.
    const QByteArray address = QByteArray::fromHex(kSensor.toLatin1());
    for (int i = 0; i < 8; ++i)
        record[static_cast<std::size_t>(12 + 7 - i)] = static_cast<std::uint8_t>(address[i]);
    return record;
}

// Every group's tab in one page control, as the window holds them, shown through one display.
class GroupTabsInEnglish : public ::testing::Test {
  protected:
    // Builds every group's tab on its own named sheet. The counters, LLS and 1-Wire builders get a
    // callback that sends their views to the same display the tests use.
    void SetUp() override {
        auto show = [this](const DecodedView& view) { display.Show(view); };
        TabSheet* inputs = Sheet("Inputs");
        // The inputs groups and the counters group stack, in that order, in one vertical column on
        // the Inputs sheet.
        auto* column = new QVBoxLayout(inputs);
        BuildInputsGroups(inputs, column);
        BuildCountersGroup(inputs, column, show);
        BuildLlsTab(Sheet("LLSSensors"), show);
        BuildOneWireTab(Sheet("OWTab"), show);
        BuildGpsTab(Sheet("GPSTab"));
        BuildCanTab(Sheet("TabSheet1"));
        // The window gives the axle load list its columns.
        auto* axles = qobject_cast<QTreeWidget*>(FindControl(can::kAxleLoads, &pages));
        ASSERT_NE(axles, nullptr);
        QStringList captions{QStringLiteral("axle")};
        for (int i = 1; i <= 16; ++i) captions << QString::number(i);
        axles->setColumnCount(static_cast<int>(captions.size()));
        axles->setHeaderLabels(captions);
        pages.resize(786, 360);
        pages.show();
    }

    // The page control owns the sheet once it is added, and the sheet's object name and tab title
    // are the same text.
    TabSheet* Sheet(const char* name) {
        auto* sheet = new TabSheet;
        sheet->setObjectName(QString::fromLatin1(name));
        pages.addTab(sheet, QString::fromLatin1(name));
        return sheet;
    }

    QWidget* Find(const QString& name) { return FindControl(name, &pages); }
    // Covers the three widget kinds the displays write text into; any other kind fails the test
    // and gives an empty string.
    QString Text(const QString& name) {
        QWidget* widget = Find(name);
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return memo->toPlainText();
        ADD_FAILURE() << "no label, edit or memo " << name.toStdString();
        return {};
    }
    // Finds the row whose column 0 holds the axle number, and returns null when the list is
    // missing or has no such row.
    QTreeWidgetItem* AxleRow(int axle) {
        auto* list = qobject_cast<QTreeWidget*>(Find(can::kAxleLoads));
        for (int row = 0; list && row < list->topLevelItemCount(); ++row) {
            if (list->topLevelItem(row)->text(0) == QString::number(axle)) return list->topLevelItem(row);
        }
        return nullptr;
    }
    int Rows(const QString& list) { return qobject_cast<QTreeWidget*>(Find(list))->topLevelItemCount(); }

    // Something in every control a display writes: values, placeholders, unknown values, list rows,
    // a memo line.
    void ShowEveryDisplay() {
        // Starts from the whole-reset view, then writes each group in turn. The temperature view
        // is given the slot addresses read back from the screen, which the configuration view just
        // before it wrote there.
        display.Show(WholeResetView());
        display.Show(InputsView("INPUTS_STATE:1,0,1,0,1,0,1,0,500,600,700,800;", 4, display.screen()));
        display.Show(DecodeCounters("COUNTERS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16;", {}).view);
        display.Show(DecodeLls("LLS_STATE:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16;"));
        display.Show(OwConfigView(SlotOneConfigured()));
        display.Show(
            OwTempsView({{kSensor.toStdString(), (24 + 55) * 16, true}, {"0102030405060708", 0, false}},
                        ReadOwSlotAddresses(display.screen())));
        display.Show(IButtonsView({"01A2B3C4D5E6F708"}));
        display.Show(DecodeGps("GPS_STATE:55150206,37608333,0,1340000000,9,1023;", MapBase()));
        const std::vector<CanFrame> frames = {
            Frame(kCcvs, {0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
            Frame(0x18FEEE00, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0}), Frame(0x18FEFC21, {0, 13, 0, 0, 0, 0, 0, 0}),
            AxleLoad(2, 3, 1000), Frame(0x18FEF300, {1, 2, 3, 4, 5, 6, 7, 8})};
        display.Show(CanView(frames, display.screen()));
    }

    // Member order matters here. The display is built from &pages and clock, so both are declared,
    // and therefore constructed, before it.
    ManualClock clock{50000};
    PageControl pages;
    WindowDisplay display{&pages, clock};
};

TEST_F(GroupTabsInEnglish, NoRussianIsLeftOnTheTabsAndAllOfItComesBack) {
    ShowEveryDisplay();
    const QStringList russian = ShownTexts(&pages);
    // Requiring some Cyrillic first keeps the later "no Cyrillic" check from passing on controls
    // that are merely empty.
    ASSERT_TRUE(std::any_of(russian.begin(), russian.end(), HasCyrillic));
    {
        const MarkingTranslator english;
        // Redraws the tab texts through the translator in force; the translator goes when this
        // block ends.
        ShowAllTexts(&pages);
        for (const QString& text : ShownTexts(&pages)) EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
    }
    // With the translator gone, redrawing must give back exactly the texts collected before, in
    // the same order.
    ShowAllTexts(&pages);
    EXPECT_EQ(ShownTexts(&pages), russian);
}

TEST_F(GroupTabsInEnglish, DisplaysInEnglishMakeNoRussianText) {
    const MarkingTranslator english;
    ShowAllTexts(&pages);  // as the window does once it is built
    // Here the displays write while English is already in force, so their own texts must come out
    // translated without a later redraw.
    ShowEveryDisplay();
    for (const QString& text : ShownTexts(&pages)) EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
}

TEST_F(GroupTabsInEnglish, AStatusSentenceAndValuesWithUnitsShowInEnglishAndReadBackInRussian) {
    const QString connected = QStringLiteral("Статус: антенна подключена");
    // The voltage after a reply uses the locale's decimal point, so that expectation is built with
    // it. The placeholder "0,0 V" and the analog "4.1 V" are expected exactly as written.
    const QString point = QLocale().decimalPoint();
    {
        const TableTranslator english{{"Статус: %1", "Status: %1"},
                                      {"антенна подключена", "antenna connected"},
                                      {"%1 В", "%1 V"},
                                      {"%1 (%2 В)", "%1 (%2 V)"},
                                      {"Данные о координатах и времени\nприняты со спутника и достоверны.",
                                       "Position and time data\nfrom the satellites are valid."}};
        ShowAllTexts(&pages);
        EXPECT_EQ(Text(gps::kAntennaVoltage), QStringLiteral("0,0 V"));
        display.Show(DecodeGps("GPS_STATE:55150206,37608333,1,1340000000,9,1000;", MapBase()));
        EXPECT_EQ(Text(gps::kAntennaStatus), QStringLiteral("Status: antenna connected"));
        EXPECT_EQ(Text(gps::kAntennaVoltage), QStringLiteral("3") + point + QStringLiteral("2 V"));
        EXPECT_EQ(Text(gps::kValidity),
                  QStringLiteral("Position and time data\nfrom the satellites are valid."));
        // display.screen() gives the untranslated sentence while the label shows its English form.
        EXPECT_EQ(display.screen().Text(gps::kAntennaStatus), connected);

        // The same split holds for a value with its unit: analog input 1 at 500 shows "500 (4.1
        // V)" on the label and "500 (4.1 В)" on the screen.
        display.Show(InputsView("INPUTS_STATE:0,0,0,0,0,0,0,0,500,0,400,400;", 4, display.screen()));
        EXPECT_EQ(Text(QStringLiteral("lblAinVal1")), QStringLiteral("500 (4.1 V)"));
        EXPECT_EQ(display.screen().Text(QStringLiteral("lblAinVal1")), QStringLiteral("500 (4.1 В)"));
    }
    // Redrawing without the table brings back the Russian sentence and units, with the numbers the
    // last replies left.
    ShowAllTexts(&pages);
    EXPECT_EQ(Text(gps::kAntennaStatus), connected);
    EXPECT_EQ(Text(gps::kAntennaVoltage), QStringLiteral("3") + point + QStringLiteral("2 В"));
    EXPECT_EQ(Text(QStringLiteral("lblAinVal1")), QStringLiteral("500 (4.1 В)"));
}

TEST_F(GroupTabsInEnglish, ASensorFindsItsSlotByTheAddressShownAndTheMemoLineTurnsBack) {
    {
        // "Д1" is slot 1's number label; the temperature format and the memo line are translated
        // with their values filled in.
        const TableTranslator english{
            {"Д1", "S1"}, {"Темп.: %1 °", "Temp.: %1 °"}, {"Считан iButton: %1", "iButton read: %1"}};
        display.Show(OwConfigView(SlotOneConfigured()));
        ShowAllTexts(&pages);
        EXPECT_EQ(Text(onewire::Number(1)), QStringLiteral("S1"));
        EXPECT_EQ(Text(onewire::Temperature(1)), QStringLiteral("Temp.: -- °"));
        // The slot's address is read back from the screen while English is shown.
        display.Show(OwTempsView({{kSensor.toStdString(), (24 + 55) * 16, true}},
                                 ReadOwSlotAddresses(display.screen())));
        EXPECT_EQ(Text(onewire::Temperature(1)), QStringLiteral("Temp.: 24 °"));
        // Only slot 1 is configured, so slot 2's address stays empty.
        EXPECT_EQ(Text(onewire::Address(2)), QString());
        display.Show(IButtonsView({"01A2B3C4D5E6F708"}));
        EXPECT_EQ(Text(onewire::kIButtonMemo), QStringLiteral("iButton read: 01A2B3C4D5E6F708"));
    }
    ShowAllTexts(&pages);
    // Without the table, the slot number, the temperature with its 24 and the memo line with its
    // key all return to Russian.
    EXPECT_EQ(Text(onewire::Number(1)), QStringLiteral("Д1"));
    EXPECT_EQ(Text(onewire::Temperature(1)), QStringLiteral("Темп.: 24 °"));
    EXPECT_EQ(Text(onewire::kIButtonMemo), QStringLiteral("Считан iButton: 01A2B3C4D5E6F708"));
}

TEST_F(GroupTabsInEnglish, ValuesNotAvailableShowInEnglishAndARowIsFoundAgainInEnglish) {
    // The Russian not-available text, which SourceText still gives while the cell shows English.
    const QString notAvailable = QStringLiteral("НД");
    {
        const TableTranslator english{{"НД", "N/A"}};
        // Axle 2, tire 3 carries 1000 kg, which lands in column 4; column 6, for tire 5, has no
        // value yet and shows N/A.
        display.Show(
            CanView(std::vector<CanFrame>{Frame(kCcvs, {0, 0, 0xFF, 0, 0, 0, 0, 0}), AxleLoad(2, 3, 1000)},
                    display.screen()));
        EXPECT_EQ(Text(can::kSpeed), QStringLiteral("N/A"));
        QTreeWidgetItem* row = AxleRow(2);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(4), QStringLiteral("1000"));
        EXPECT_EQ(row->text(6), QStringLiteral("N/A"));
        EXPECT_EQ(SourceText(row, 6), notAvailable);

        // A second record for axle 2 updates the same row. The row count stays 1, the pointer
        // taken earlier still reaches the row, tire 5's 750 fills column 6, and column 7 shows
        // N/A.
        display.Show(CanView(std::vector<CanFrame>{AxleLoad(2, 5, 750)}, display.screen()));
        EXPECT_EQ(Rows(can::kAxleLoads), 1);
        EXPECT_EQ(row->text(6), QStringLiteral("750"));
        EXPECT_EQ(row->text(7), QStringLiteral("N/A"));
    }
    // After redrawing without the table, both the speed and column 7 of axle 2 return to the
    // Russian text.
    ShowAllTexts(&pages);
    EXPECT_EQ(Text(can::kSpeed), notAvailable);
    EXPECT_EQ(AxleRow(2)->text(7), notAvailable);
}

}  // namespace

namespace {

TEST(OneWireSlotNumbersInEnglish, ClaimNoOtherTextBeginningWithTheirLetter) {
    const DecodedView view = OwConfigView(SlotOneConfigured());
    ASSERT_EQ(TextOf(view, onewire::Number(1)), QStringLiteral("Д1"));
    const MarkingTranslator english;
    // Under MarkingTranslator the slot number "Д1" becomes "~1", while a word that only starts
    // with the same letter passes through unchanged.
    EXPECT_EQ(Translated(QStringLiteral("Д1")), QStringLiteral("~1"));
    // A file or folder name the program shows within a sentence of its own, say.
    EXPECT_EQ(Translated(QStringLiteral("Документы")), QStringLiteral("Документы"));
}

}  // namespace
