#include "groups/onewire/onewire_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/phrase.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_names.h"
#include "ui/double_click.h"
#include "ui/tab_kit.h"

namespace {

constexpr int kAddressMaxLength = 16;
constexpr int kTemperaturePixels = 13;
constexpr int kAddressPixels = 10;
constexpr int kSlotsPerRow = 4;

// The slot a double-clicked control belongs to: the first panel at or above it, numbered by the fourth
// character of its name (pOW1..pOW8); 0 when there is none.
int SlotOf(QWidget* clicked) {
    QWidget* widget = clicked;
    while (widget && ContainerKindOf(widget) != ContainerKind::Panel) widget = widget->parentWidget();
    if (!widget) return 0;
    const QString name = widget->objectName();
    const int slot = name.size() >= 4 ? name.at(3).digitValue() : -1;
    return slot >= 1 && slot <= onewire::kSlotCount ? slot : 0;
}

// pOW1DblClick: the double-clicked slot's temperature back to its placeholder.
void pOW1DblClick(QWidget* sender, const std::function<void(const DecodedView&)>& show) {
    const int slot = SlotOf(sender);
    if (slot != 0 && show) show(OwSlotBlankView(slot));
}

::Panel* Slot(GroupBox* group, int n, const std::function<void(const DecodedView&)>& show) {
    using namespace onewire;
    ::Panel* panel = WhitePanel(group);
    panel->setObjectName(SlotPanel(n));
    auto* layout = PanelLayout(panel);
    auto* number = Label(panel, Phrase("onewire", "Д??"), Number(n), true);
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    auto* temperature =
        Label(panel, Phrase("onewire", "Темп.: %1 °").arg(QStringLiteral("--")), Temperature(n));
    QFont font = temperature->font();
    font.setPixelSize(kTemperaturePixels);
    temperature->setFont(font);
    temperature->setAlignment(Qt::AlignCenter);
    layout->addWidget(temperature);

    // The caption above the edit: beside it, it would take the room of the address's widest digits.
    layout->addWidget(Label(panel, Phrase("onewire", "Адрес")));
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(3);
    auto* address = new QLineEdit(panel);
    address->setObjectName(Address(n));
    address->setReadOnly(true);
    address->setMaxLength(kAddressMaxLength);
    // All sixteen digits have to fit beside the button in a quarter of the tab.
    QFont addressFont = address->font();
    addressFont.setPixelSize(kAddressPixels);
    address->setFont(addressFont);
    address->setTextMargins(0, 0, 0, 0);
    addressRow->addWidget(address, 1);
    auto* button = new QPushButton(QStringLiteral(">>"), panel);
    button->setObjectName(SlotButton(n));
    button->setFixedWidth(24);
    addressRow->addWidget(button);
    layout->addLayout(addressRow);

    ::Indicator(panel, Indicator(n));
    ClearOfIndicator(number);
    OnDoubleClick({panel, number, temperature}, [show](QWidget* sender) { pOW1DblClick(sender, show); });
    return panel;
}

}  // namespace

void BuildOneWireTab(QWidget* tab, std::function<void(const DecodedView&)> show) {
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);

    auto* sensors = Group(tab, onewire::kGroup, Phrase("onewire", "Датчики температуры"));
    auto* grid = new QGridLayout(sensors);
    grid->setContentsMargins(3, 2, 3, 3);
    grid->setSpacing(3);
    for (int n = 1; n <= onewire::kSlotCount; ++n)
        grid->addWidget(Slot(sensors, n, show), (n - 1) / kSlotsPerRow, (n - 1) % kSlotsPerRow);
    column->addWidget(sensors);

    auto* keys = new GroupBox(QStringLiteral("iButton"), tab);
    auto* keysLayout = new QVBoxLayout(keys);
    keysLayout->setContentsMargins(3, 2, 3, 3);
    auto* memo = new QPlainTextEdit(keys);
    memo->setObjectName(onewire::kIButtonMemo);
    memo->setReadOnly(true);  // it only ever gains lines
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    keysLayout->addWidget(memo);
    column->addWidget(keys, 1);
}
