// The "1-wire" tab built on its own: its slots and memo, what the displays show there, the double-click.
#include "groups/onewire/onewire_tab.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_names.h"
#include "support/double_click_spots.h"
#include "support/qt_printers.h"
#include "support/test_clocks.h"
#include "ui/containers.h"
#include "ui/find_control.h"
#include "ui/poll_indicator.h"
#include "ui/view_applier.h"

namespace {

using onewire::Address;
using onewire::Number;
using onewire::Temperature;

class OneWireTab : public ::testing::Test {
  protected:
    void SetUp() override {
        tab.setObjectName(QStringLiteral("OWTab"));
        BuildOneWireTab(&tab, [this](const DecodedView& view) { display.Show(view); });
        // The tab is shown so its layouts place the slot panels. The position checks and the mouse
        // double-clicks below both depend on that layout.
        tab.resize(786, 330);
        tab.show();
    }

    QWidget* Find(const QString& name) { return FindControl(name, &tab); }
    // Reads the text of a label or a line edit. Any other widget records a non-fatal failure and
    // yields an empty string, so a wrong control name fails the test without crashing it.
    QString Text(const QString& name) {
        QWidget* widget = Find(name);
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
        ADD_FAILURE() << "no label or edit " << name.toStdString();
        return {};
    }
    // The WindowText role of the palette is the colour compared against red for a sensor served in
    // a taken slot.
    QColor Colour(const QString& name) { return Find(name)->palette().color(QPalette::WindowText); }
    PollIndicator* Indicator(int n) { return qobject_cast<PollIndicator*>(Find(onewire::Indicator(n))); }

    // Every slot shows a temperature of its own number of degrees.
    void ShowTemperatures() {
        std::vector<OwSensorShown> sensors;
        // The raw value is (n + 55) * 16, so slot 1 gets 896 and shows 1 degree; the same rule
        // turns 1264 into 1264 / 16 − 55 = 24 below. Sensor n ends in slot n whether the edits are
        // empty or already hold these addresses, and the double-click tests rely on that.
        for (int n = 1; n <= 8; ++n) sensors.push_back({"ADDR" + std::to_string(n), (n + 55) * 16, true});
        // The view is built from the addresses now in the slot edits, read back from the display's
        // screen, so each call depends on what earlier views left there.
        display.Show(OwTempsView(sensors, ReadOwSlotAddresses(display.screen())));
    }

    ManualClock clock{50000};
    TabSheet tab;
    // Declared after clock and tab, so both exist when the display is built from their addresses.
    WindowDisplay display{&tab, clock};
};

TEST_F(OneWireTab, EightSlotsInTwoRowsOfFourAndTheMemo) {
    QWidget* group = tab.findChild<QWidget*>(onewire::kGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ContainerKindOf(group), ContainerKind::GroupBox);
    for (int n = 1; n <= 8; ++n) {
        QWidget* slot = tab.findChild<QWidget*>(onewire::SlotPanel(n));
        ASSERT_NE(slot, nullptr) << n;
        EXPECT_EQ(ContainerKindOf(slot), ContainerKind::Panel);
        EXPECT_EQ(slot->parentWidget(), group);
        for (const QString& name :
             {Temperature(n), Number(n), Address(n), onewire::Indicator(n), onewire::SlotButton(n)})
            EXPECT_TRUE(slot->isAncestorOf(Find(name))) << name.toStdString();
        // The address edit is read-only and holds at most 16 characters, the length of one address
        // written in hexadecimal as the views show it.
        auto* edit = qobject_cast<QLineEdit*>(Find(Address(n)));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->maxLength(), 16);
        auto* button = qobject_cast<QPushButton*>(Find(onewire::SlotButton(n)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral(">>"));
        EXPECT_EQ(qobject_cast<QLabel*>(Find(Temperature(n)))->font().pixelSize(), 13);
        EXPECT_NE(Indicator(n), nullptr);
    }
    // Maps each panel's top-left corner into tab coordinates. Slots 1 and 4 share a row, slot 2
    // lies right of slot 1, and slot 5 lies below slot 1 in its column: two rows of four.
    const auto at = [&](int n) {
        return tab.findChild<QWidget*>(onewire::SlotPanel(n))->mapTo(&tab, QPoint());
    };
    EXPECT_EQ(at(1).y(), at(4).y());
    EXPECT_LT(at(1).x(), at(2).x());
    EXPECT_LT(at(1).y(), at(5).y());
    EXPECT_EQ(at(1).x(), at(5).x());
    auto* memo = tab.findChild<QPlainTextEdit*>(onewire::kIButtonMemo);
    ASSERT_NE(memo, nullptr);
    // The memo only receives lines from views and cannot be typed into.
    EXPECT_TRUE(memo->isReadOnly());
}

TEST_F(OneWireTab, ConfigurationThenTemperatures) {
    std::vector<std::uint8_t> record(476, 0);
    // Slot n is marked by bit n + 1, counted from byte 0. In the decode tests, record[0] = 4 marks
    // slot 1.
    record[0] = 1u << 4;  // slot 3
    // Bytes 28 to 35 hold 1 to 8, and the edit shows them last byte first, which gives
    // "0807060504030201".
    for (int b = 0; b < 8; ++b)
        record[static_cast<std::size_t>(12 + 16 + b)] = static_cast<std::uint8_t>(b + 1);
    display.Show(OwConfigView(record));
    EXPECT_EQ(Text(Address(3)), QStringLiteral("0807060504030201"));
    EXPECT_EQ(Text(Number(3)), QStringLiteral("Д3"));

    display.Show(OwTempsView({{"0807060504030201", 1264, true}, {"AAAA", 0, true}},
                             ReadOwSlotAddresses(display.screen())));
    EXPECT_EQ(Text(Temperature(3)), QStringLiteral("Темп.: 24 °"));
    EXPECT_EQ(Text(Address(1)), QStringLiteral("AAAA"));
    EXPECT_EQ(Text(Temperature(1)), QStringLiteral("Темп.: ?? °"));
    EXPECT_EQ(Text(Number(1)), QStringLiteral("Д??"));
    EXPECT_NE(Colour(Temperature(1)), QColor(Qt::red)) << "a slot just taken keeps its colour";
    // The temperatures view lights every indicator, including the six slots no sensor filled.
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(Indicator(n)->lit());

    // The next display serves the taken slot as the sensor's own.
    display.Show(OwTempsView({{"AAAA", 0, true}}, ReadOwSlotAddresses(display.screen())));
    // The slot turns red only on this second view, once slot 1's edit already holds "AAAA".
    EXPECT_EQ(Colour(Temperature(1)), QColor(Qt::red));
}

TEST_F(OneWireTab, SearchStartPaintsRedUntilTheTemperaturesLightGreen) {
    // A search start paints every indicator red and leaves it unlit.
    display.Show(OwSearchStartView());
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Indicator(n)->brushColor(), QColor(Qt::red));
        EXPECT_FALSE(Indicator(n)->lit());
    }
    ShowTemperatures();
    // Masking with 0xFFFFFF drops the alpha byte, so only the RGB part is compared with
    // kIndicatorLitColor.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Indicator(n)->brushColor().rgb() & 0xFFFFFF, kIndicatorLitColor);
}

TEST_F(OneWireTab, KeyLinesAreAdded) {
    display.Show(IButtonsView({"01851F09F08CF446"}));
    display.Show(IButtonsView({"0100000000000001"}));
    auto* memo = tab.findChild<QPlainTextEdit*>(onewire::kIButtonMemo);
    // Each view appends one line and keeps the earlier ones, joined by a newline.
    EXPECT_EQ(memo->toPlainText(),
              QStringLiteral("Считан iButton: 01851F09F08CF446\nСчитан iButton: 0100000000000001"));
}

// Runs every double-click test once per slot, with the slot number as the parameter.
class OneWireDblClick : public OneWireTab, public ::testing::WithParamInterface<int> {};

// The slot panel, its number label and its temperature label reset that slot's temperature only.
TEST_P(OneWireDblClick, ResetsTheSlotsTemperatureOnly) {
    const int slot = GetParam();
    QWidget* panel = tab.findChild<QWidget*>(onewire::SlotPanel(slot));
    ASSERT_NE(panel, nullptr);
    // The temperatures are shown again before each target, so a reset caused by the previous
    // target does not carry over into the next check.
    for (QWidget* target : {panel, Find(Number(slot)), Find(Temperature(slot))}) {
        ShowTemperatures();
        const QString address = Text(Address(slot));
        ASSERT_FALSE(address.isEmpty());
        // The panel is clicked at the point FreeSpot finds; each label is clicked at (2, 2) inside
        // itself.
        QTest::mouseDClick(target, Qt::LeftButton, {}, target == panel ? FreeSpot(panel) : QPoint(2, 2));
        for (int n = 1; n <= 8; ++n) {
            // Only the clicked slot shows "--"; every other slot keeps its own n degrees.
            EXPECT_EQ(Text(Temperature(n)),
                      n == slot ? QStringLiteral("Темп.: -- °") : QStringLiteral("Темп.: %1 °").arg(n))
                << target->objectName().toStdString() << " slot " << n;
        }
        EXPECT_EQ(Text(Address(slot)), address);
        EXPECT_EQ(Text(Number(slot)), QStringLiteral("Д??"));
    }
}

// Range(1, 9) is half-open, so the cases cover slots 1 to 8.
INSTANTIATE_TEST_SUITE_P(Slots, OneWireDblClick, ::testing::Range(1, 9));

// The address caption, the address edit, the ">>" button and the indicator have no double-click of their
// own: one there leaves the slot's temperature as it was.
TEST_P(OneWireDblClick, UnboundControlsResetNothing) {
    const int slot = GetParam();
    QWidget* panel = tab.findChild<QWidget*>(onewire::SlotPanel(slot));
    ASSERT_NE(panel, nullptr);
    QLabel* addressCaption = nullptr;
    // The caption is found among the panel's direct child labels by its text, not by a name. If
    // several labels match, the last one wins.
    for (QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text() == QStringLiteral("Адрес")) addressCaption = label;
    }
    ASSERT_NE(addressCaption, nullptr);
    ShowTemperatures();
    for (QWidget* target : {static_cast<QWidget*>(addressCaption), Find(Address(slot)),
                            Find(onewire::SlotButton(slot)), Find(onewire::Indicator(slot))}) {
        ASSERT_NE(target, nullptr);
        // Each target is double-clicked at its middle, and the slot's temperature must still read
        // its own number.
        DoubleClickMiddle(target);
        EXPECT_EQ(Text(Temperature(slot)), QStringLiteral("Темп.: %1 °").arg(slot))
            << target->objectName().toStdString();
    }
}

}  // namespace
