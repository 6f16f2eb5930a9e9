#include "groups/can/can_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/phrase.h"
#include "groups/can/can_names.h"
#include "groups/can/can_report_list.h"
#include "ui/tab_kit.h"

namespace {

using namespace can;

// A white inner panel inside a lowered outer one, the poll indicator in the inner panel's corner. Returns
// the outer panel; column is the inner panel's column of controls.
::Panel* CanPanel(QWidget* parent, const QString& indicator, QVBoxLayout*& column, QWidget*& inner) {
    auto* outer = new ::Panel(parent);
    outer->setFrameShape(QFrame::StyledPanel);
    outer->setFrameShadow(QFrame::Sunken);
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(1, 1, 1, 1);
    ::Panel* white = WhitePanel(outer);
    white->setFrameShape(QFrame::NoFrame);
    outerLayout->addWidget(white);
    column = PanelLayout(white);
    column->setContentsMargins(12, 2, 4, 3);  // the indicator sits in the left margin
    ::Indicator(white, indicator);
    inner = white;
    return outer;
}

QLabel* Value(QWidget* parent, const QString& name) {
    auto* value = Label(parent, QStringLiteral("-"), name, true);
    value->setMinimumWidth(40);
    return value;
}

// "ID:" and the read-only edit that shows the identifier of the values' frame.
QHBoxLayout* IdRow(QWidget* parent, const QString& name) {
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->addStretch(1);
    row->addWidget(Label(parent, QStringLiteral("ID:")));
    auto* edit = new QLineEdit(QStringLiteral("FFFFFFFF"), parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setMaxLength(8);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD")) + 12);
    row->addWidget(edit);
    return row;
}

// A panel of one value: caption above, the value on a line of its own (the widest, such as engine hours of
// nine digits and three decimals, do not fit beside the "ID:" edit in a quarter of the tab), "ID:" edit
// below.
::Panel* SingleValuePanel(QWidget* parent, const QString& caption, const QString& value,
                          const QString& idEdit, const QString& indicator) {
    QVBoxLayout* column = nullptr;
    QWidget* inner = nullptr;
    ::Panel* outer = CanPanel(parent, indicator, column, inner);
    QLabel* title = Label(inner, caption, {}, true);
    title->setWordWrap(true);  // the longer captions take two lines in a narrow panel
    column->addWidget(title);
    column->addWidget(Value(inner, value));
    column->addLayout(IdRow(inner, idEdit));
    column->addStretch(1);
    return outer;
}

QCheckBox* StateBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    box->setLayoutDirection(Qt::RightToLeft);  // caption left of the box
    QObject::connect(box, &QCheckBox::clicked, box, [box] { cbCANCruiseClick(box); });
    return box;
}

::Panel* SpeedPanel(QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* inner = nullptr;
    ::Panel* outer = CanPanel(parent, kSpeedIndicator, column, inner);
    column->addWidget(Label(inner, Phrase("can", "Скорость (км/ч):"), {}, true));
    QHBoxLayout* row = IdRow(inner, kIdSpeed);
    row->insertWidget(0, Value(inner, kSpeed));
    column->addLayout(row);
    // One box a line, the boxes in a column at the right, their captions before them.
    column->addWidget(StateBox(inner, kCruise, Phrase("can", "Круиз контроль")));
    column->addWidget(StateBox(inner, kClutch, Phrase("can", "Сцепление")));
    column->addWidget(StateBox(inner, kBrake, Phrase("can", "Тормоз")));
    column->addWidget(StateBox(inner, kParkingBrake, Phrase("can", "Ручной тормоз")));
    column->addStretch(1);
    return outer;
}

// A panel of several values, each with its caption on the left; the "ID:" edit below them. Without a
// panel caption, each value's caption is the bold one and the value stands below it (room for long
// numbers in a narrow panel).
::Panel* ValuesPanel(QWidget* parent, const QString& caption,
                     const std::vector<std::pair<QString, QString>>& values, const QString& idEdit,
                     const QString& indicator) {
    QVBoxLayout* column = nullptr;
    QWidget* inner = nullptr;
    ::Panel* outer = CanPanel(parent, indicator, column, inner);
    const bool stacked = caption.isEmpty();
    if (!stacked) column->addWidget(Label(inner, caption, {}, true));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    int line = 0;
    for (const auto& [text, name] : values) {
        grid->addWidget(Label(inner, text, {}, stacked), line, 0);
        if (stacked) ++line;
        grid->addWidget(Value(inner, name), line, stacked ? 0 : 1);
        ++line;
    }
    grid->setColumnStretch(stacked ? 0 : 1, 1);
    column->addLayout(grid);
    column->addLayout(IdRow(inner, idEdit));
    column->addStretch(1);
    return outer;
}

// A panel whose list fills its lower part.
::Panel* ListPanel(QWidget* parent, const QString& caption, QTreeWidget* list, const QString& indicator) {
    QVBoxLayout* column = nullptr;
    QWidget* inner = nullptr;
    ::Panel* outer = CanPanel(parent, indicator, column, inner);
    column->addWidget(Label(inner, caption, {}, true));
    list->setParent(inner);
    column->addWidget(list, 1);
    return outer;
}

}  // namespace

void cbCANCruiseClick(QCheckBox* sender) {
    if (!sender) return;
    const QSignalBlocker detached(sender);
    switch (sender->checkState()) {
        case Qt::Checked:
            sender->setCheckState(Qt::PartiallyChecked);
            break;
        case Qt::PartiallyChecked:
            sender->setCheckState(Qt::Unchecked);
            break;
        case Qt::Unchecked:
            sender->setCheckState(Qt::Checked);
            break;
    }
}

void BuildCanTab(QWidget* tab) {
    auto* page = new QVBoxLayout(tab);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(3);

    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    grid->addWidget(SpeedPanel(tab), 0, 0, 2, 1);
    grid->addWidget(
        SingleValuePanel(tab, Phrase("can", "Педаль акселератора (%):"), kAccel, kIdAccel, kAccelIndicator),
        2, 0);
    grid->addWidget(ValuesPanel(tab, Phrase("can", "Температура:"),
                                {{Phrase("can", "Охлаждающей жидк."), kCoolantTemperature},
                                 {Phrase("can", "Масла"), kOilTemperature},
                                 {Phrase("can", "Топлива"), kFuelTemperature}},
                                kIdTemperatures, kTemperaturesIndicator),
                    0, 1, 2, 1);
    grid->addWidget(SingleValuePanel(tab, Phrase("can", "Обороты двигателя (rmp):"), kEngineSpeed,
                                     kIdEngineSpeed, kEngineSpeedIndicator),
                    2, 1);
    grid->addWidget(ValuesPanel(tab, {},
                                {{Phrase("can", "Общий пробег (м):"), kTotalDistance},
                                 {Phrase("can", "Дневной пробег (м):"), kTripDistance}},
                                kIdTotalDistance, kDistancesIndicator),
                    0, 2, 2, 1);
    grid->addWidget(SingleValuePanel(tab, Phrase("can", "Моточасы (ч):"), kEngineHours, kIdEngineHours,
                                     kEngineHoursIndicator),
                    2, 2);
    grid->addWidget(SingleValuePanel(tab, Phrase("can", "Пробег до ТО (км):"), kServiceDistance,
                                     kIdServiceDistance, kServiceDistanceIndicator),
                    0, 3);
    grid->addWidget(SingleValuePanel(tab, Phrase("can", "Общий расход топлива (л):"), kTotalFuel,
                                     kIdTotalFuel, kTotalFuelIndicator),
                    1, 3);
    grid->addWidget(SingleValuePanel(tab, Phrase("can", "Мгновенный расход топлива (л/ч):"), kFuelRate,
                                     kIdFuelRate, kFuelRateIndicator),
                    2, 3);
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
    page->addLayout(grid);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(3);
    lists->addWidget(ListPanel(tab, Phrase("can", "Уровень топлива (%):"),
                               ReportList(tab, kFuelLevels,
                                          {{QStringLiteral("ID"), 70},
                                           {Phrase("can", "Бак"), 40},
                                           {Phrase("can", "Уровень"), 60},
                                           {Phrase("can", "АЦП"), 60}}),
                               kFuelLevelsIndicator),
                     0);
    lists->addWidget(ListPanel(tab, Phrase("can", "Нагрузка на ось (кг):"), ReportList(tab, kAxleLoads),
                               kAxleLoadsIndicator),
                     1);
    lists->addWidget(
        ListPanel(
            tab, Phrase("can", "Неизвестный параметр:"),
            ReportList(tab, kUnknown,
                       {{QStringLiteral("ID"), 70}, {QStringLiteral("dA"), 70}, {QStringLiteral("dB"), 70}}),
            kUnknownIndicator),
        0);
    page->addLayout(lists, 1);
}
