/*
 * Builds the RS485/LLS tab: a group holding one row of eight sensor frames. Each frame has named
 * labels for temperature and level, an address edit, a vertical bar and a poll indicator. The
 * object names come from the lls names, so the decoder's views reach these widgets. A double-click
 * on a sensor's inner panel or on one of its labels sends that sensor's blank view through the
 * show callback given to BuildLlsTab.
 */
#include "groups/lls/lls_tab.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "base/phrase.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_names.h"
#include "ui/double_click.h"
#include "ui/tab_kit.h"

namespace {

// Caps the address edit at three characters, so at most 999.
constexpr int kAddressMaxLength = 3;

QLabel* Centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Sensor n: an outer frame holding the white inner panel with the values on the left and the bar along
// the right edge.
QWidget* SensorFrame(GroupBox* group, int n, const std::function<void(const DecodedView&)>& show) {
    using namespace lls;
    // The outer frame gives the sunken border; the inner white panel carries the sensor's panel
    // name.
    auto* outer = new ::Panel(group);
    outer->setFrameShape(QFrame::StyledPanel);
    outer->setFrameShadow(QFrame::Sunken);
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(1, 1, 1, 1);
    ::Panel* inner = WhitePanel(outer);
    inner->setFrameShape(QFrame::NoFrame);
    inner->setObjectName(SensorPanel(n));
    outerLayout->addWidget(inner);

    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(2, 3, 2, 3);
    row->setSpacing(2);
    auto* values = new QVBoxLayout;
    values->setSpacing(2);
    auto* title = Centred(Label(inner, Phrase("lls", "Датчик %1").arg(n), {}, true));
    auto* temperatureCaption = Centred(Label(inner, Phrase("lls", "Темпер.")));
    auto* temperature = Centred(Label(inner, QStringLiteral("-- °"), Temperature(n)));
    auto* levelCaption = Centred(Label(inner, Phrase("lls", "Уровень")));
    auto* level = Centred(Label(inner, QStringLiteral("-"), Level(n)));
    auto* addressCaption = Centred(Label(inner, Phrase("lls", "Адрес")));
    // Each edit starts with its own sensor number as the address, e.g. "3" for sensor 3.
    auto* address = new QLineEdit(QString::number(n), inner);
    address->setObjectName(Address(n));
    address->setMaxLength(kAddressMaxLength);
    address->setAlignment(Qt::AlignCenter);
    address->setFixedWidth(40);
    for (QWidget* widget : {static_cast<QWidget*>(title), static_cast<QWidget*>(temperatureCaption),
                            static_cast<QWidget*>(temperature), static_cast<QWidget*>(levelCaption),
                            static_cast<QWidget*>(level), static_cast<QWidget*>(addressCaption)}) {
        values->addWidget(widget);
    }
    values->addWidget(address, 0, Qt::AlignHCenter);
    values->addStretch(1);
    row->addLayout(values, 1);

    auto* bar = new QProgressBar(inner);
    bar->setObjectName(Bar(n));
    bar->setOrientation(Qt::Vertical);
    // Same full scale as the level values, so a level of 2048 fills the bar halfway.
    bar->setRange(0, kBarMaximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedWidth(12);
    row->addWidget(bar);

    ::Indicator(inner, Indicator(n));
    ClearOfIndicator(title);
    // A double-click blanks the sensor.
    OnDoubleClick({inner, title, temperatureCaption, temperature, levelCaption, level}, [show, n](QWidget*) {
        if (show) show(LlsBlankView(n));
    });
    return outer;
}

}  // namespace

void BuildLlsTab(QWidget* tab, std::function<void(const DecodedView&)> show) {
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(4, 4, 4, 4);
    auto* group = Group(tab, lls::kGroup, Phrase("lls", "Датчики уровня топлива LLS"));
    auto* row = GroupRow(group);
    // Frames are placed in the group's row from left to right, starting at sensor 1.
    for (int n = 1; n <= lls::kSensorCount; ++n) row->addWidget(SensorFrame(group, n, show));
    column->addWidget(group);
    column->addStretch(1);
}
