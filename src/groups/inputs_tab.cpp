/*
 * Builds the whole inputs tab in one pass, stacked in one vertical layout: discrete inputs on top,
 * analog inputs and outputs side by side, then the counters and a calibration button. Small
 * helpers make the shared pieces: white framed panels, labels, colour stripes, corner poll
 * indicators, and group boxes with their rows. Every data control gets a fixed object name that
 * the display later finds it by. Only the calibration button is handed back to the caller; the
 * other controls are reached by name.
 */
#include "groups/inputs_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "app/containers.h"
#include "app/find_control.h"
#include "app/poll_indicator.h"
#include "groups/counters_display.h"
#include "groups/switch_pictures.h"

namespace {

constexpr std::int32_t kStripeTag = 120;  // static colour stripes: never faded
const QColor kMaroon(128, 0, 0);
const QColor kGray(128, 128, 128);
const QColor kOrange(255, 128, 64);

// The 30 x 30 white circle beside each output box; nothing changes it.
class CircleShape : public QWidget {
  public:
    explicit CircleShape(QWidget* parent) : QWidget(parent) { setFixedSize(30, 30); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    }
};

Panel* WhitePanel(QWidget* parent) {
    auto* panel = new Panel(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    // Without auto fill, the palette's white window colour would not be painted behind the panel.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

// An empty name leaves the object name unset, so a plain caption never matches a lookup by name.
QLabel* Label(QWidget* parent, const QString& text, const QString& name = {}, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A colour stripe under a panel's title; two colours are two half-width shapes side by side.
QHBoxLayout* Stripe(QWidget* parent, QColor left, std::optional<QColor> right = std::nullopt) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // The left colour is always drawn and an empty right one is skipped, so one colour fills the
    // whole width, and two colours split it into halves with no gap between them.
    for (const auto& color : {std::optional<QColor>(left), right}) {
        if (!color) continue;
        auto* shape = new PollIndicator(parent, *color, kStripeTag);
        shape->setMinimumSize(0, 5);
        // The stripe is fixed at 5 pixels high but free to grow sideways, so it always spans the
        // panel's width.
        shape->setMaximumSize(QWIDGETSIZE_MAX, 5);
        shape->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(shape);
    }
    return row;
}

// The 8 x 10 poll indicator in a panel's top left corner, outside the panel's layout.
void Indicator(QWidget* panel, const QString& name) {
    auto* shape = new PollIndicator(panel);
    shape->setObjectName(name);
    // The indicator is placed by absolute geometry because it is not in the layout; raise keeps it
    // above any layout widget that overlaps the corner.
    shape->setGeometry(2, 2, 8, 10);
    shape->raise();
}

QVBoxLayout* PanelLayout(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 3, 2, 3);
    layout->setSpacing(2);
    return layout;
}

GroupBox* Group(QWidget* parent, const QString& name, const QString& title) {
    auto* group = new GroupBox(title, parent);
    group->setObjectName(name);
    return group;
}

QHBoxLayout* GroupRow(GroupBox* group) {
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(3, 2, 3, 3);
    row->setSpacing(3);
    return row;
}

void BuildDigitalInputs(GroupBox* group) {
    struct Look {
        QColor left;
        std::optional<QColor> right;
    };
    const std::array<Look, 8> stripes = {{{Qt::yellow, {}},
                                          {Qt::white, {}},
                                          {Qt::blue, {}},
                                          {Qt::white, Qt::blue},
                                          {Qt::green, {}},
                                          {kMaroon, {}},
                                          {Qt::white, Qt::black},
                                          {Qt::white, Qt::red}}};
    auto* row = GroupRow(group);
    for (int n = 1; n <= 8; ++n) {
        Panel* panel = WhitePanel(group);
        auto* layout = PanelLayout(panel);
        auto* title = Label(panel, QStringLiteral("Вход %1").arg(n), {}, true);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        layout->addLayout(Stripe(panel, stripes[n - 1].left, stripes[n - 1].right));

        // The starting text 1 for inputs 1-4 and 0 for inputs 5-8 matches the open picture shown
        // at start, since inputs 1-4 read 1 when open and 5-8 read 0.
        auto* value =
            Label(panel, n <= 4 ? QStringLiteral("1") : QStringLiteral("0"), NumberedName("lblIn", n));
        QFont big = value->font();
        big.setPixelSize(21);
        value->setFont(big);
        value->setAlignment(Qt::AlignCenter);

        // Both pictures lie on the same spot; the display shows one of them.
        const ContactTo to = n <= 4 ? ContactTo::Ground : ContactTo::PlusSupply;
        auto* closed = new QLabel(panel);
        closed->setObjectName(QStringLiteral("dIn%1ImgZ").arg(n));
        // The label is held at 30 × 30 so that both pictures cover the same square.
        closed->setPixmap(SwitchPicture(to, true));
        closed->setFixedSize(30, 30);
        // Only the open picture is visible at start; the display later switches the pair by
        // visibility.
        closed->hide();
        auto* open = new QLabel(panel);
        open->setObjectName(QStringLiteral("dIn%1ImgR").arg(n));
        open->setPixmap(SwitchPicture(to, false));
        open->setFixedSize(30, 30);

        auto* body = new QGridLayout;
        body->setContentsMargins(0, 0, 0, 0);
        body->addWidget(value, 0, 0, Qt::AlignCenter);
        body->addWidget(closed, 0, 1, Qt::AlignCenter);
        // This is the same cell as the closed picture, so the two overlap and visibility alone
        // picks one.
        body->addWidget(open, 0, 1, Qt::AlignCenter);
        layout->addLayout(body);
        Indicator(panel, NumberedName("shdInPoll", n));
        row->addWidget(panel);
    }
}

void BuildAnalogInputs(GroupBox* group) {
    struct Channel {
        const char* title;
        QColor stripe;
        const char* value;
        const char* multiplier;
        bool multiplierEditable;
        const char* result;
    };
    const std::array<Channel, 4> channels = {{
        {"Вход 1", Qt::green, "lblAinVal1", "edAin1Mult", true, "lblAinCalc1"},
        {"Вход 2", kMaroon, "lblAinVal2", "edAin2Mult", true, "lblAinCalc2"},
        {"Напряжение питания", Qt::red, "lblPowerVal", "LabeledEdit3", false, "lblPowerCalc"},
        {"Резервное питание", Qt::red, "lblReservPowerVal", "LabeledEdit4", false, "lblReservPowerCalc"},
    }};
    auto* row = GroupRow(group);
    int n = 0;
    for (const Channel& channel : channels) {
        ++n;
        Panel* panel = WhitePanel(group);
        auto* layout = PanelLayout(panel);
        // Titles hold Cyrillic text and are decoded as UTF-8, while the control names are ASCII
        // and go through fromLatin1.
        auto* title = Label(panel, QString::fromUtf8(channel.title), {}, true);
        title->setAlignment(Qt::AlignCenter);
        // Some renderers draw bold text a little wider than measured: keep the long titles whole.
        title->setMinimumWidth(title->sizeHint().width() + 10);
        layout->addWidget(title);
        layout->addLayout(Stripe(panel, channel.stripe));
        auto* value = Label(panel, QStringLiteral("0 (0 В)"), QString::fromLatin1(channel.value));
        value->setAlignment(Qt::AlignCenter);
        layout->addWidget(value);

        auto* multiplierRow = new QHBoxLayout;
        multiplierRow->addStretch();
        multiplierRow->addWidget(Label(panel, QStringLiteral("*")));
        auto* edit = new QLineEdit(QStringLiteral("1,0"), panel);
        edit->setObjectName(QString::fromLatin1(channel.multiplier));
        // Only the two analog inputs can be edited; the supply and backup multipliers are
        // read-only.
        edit->setReadOnly(!channel.multiplierEditable);
        edit->setFixedWidth(48);
        multiplierRow->addWidget(edit);
        multiplierRow->addStretch();
        layout->addLayout(multiplierRow);

        auto* result = Label(panel, QStringLiteral("0"), QString::fromLatin1(channel.result));
        result->setAlignment(Qt::AlignCenter);
        layout->addWidget(result);

        auto* bar = new QProgressBar(panel);
        bar->setObjectName(NumberedName("prbAin", n));
        // The display clamps raw readings into 0..1023 before setting them, so out-of-range values
        // pin the bar at one end.
        bar->setRange(0, 1023);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setFixedHeight(10);
        layout->addWidget(bar);
        Indicator(panel, NumberedName("shaInPoll", n));
        // Equal stretch shares the group's width evenly among the four channels.
        row->addWidget(panel, 1);
    }
}

void BuildDigitalOutputs(GroupBox* group) {
    auto* row = GroupRow(group);
    for (int n = 1; n <= 2; ++n) {
        Panel* panel = WhitePanel(group);
        auto* layout = PanelLayout(panel);
        auto* box = new QCheckBox(QStringLiteral("Выход %1").arg(n), panel);
        box->setObjectName(NumberedName("cbdOut", n));
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
        layout->addWidget(box, 0, Qt::AlignHCenter);
        auto* circle = new CircleShape(panel);
        circle->setObjectName(NumberedName("shdOut", n));
        layout->addWidget(circle, 0, Qt::AlignHCenter);
        layout->addLayout(Stripe(panel, n == 1 ? kGray : kOrange));
        row->addWidget(panel);
    }
}

void BuildCounters(GroupBox* group, QWidget* tab) {
    auto* row = GroupRow(group);
    for (int n = 1; n <= kCounterPanelCount; ++n) {
        // The names come from the counters display, so the builder and the display agree on them.
        const CounterPanelNames& names = CounterPanel(n);
        auto* outer = new Panel(group);
        outer->setFrameShape(QFrame::StyledPanel);
        outer->setFrameShadow(QFrame::Sunken);
        // A counter panel without an outer name leaves its frame unnamed.
        if (names.outer) outer->setObjectName(QString::fromLatin1(names.outer));
        auto* outerLayout = new QVBoxLayout(outer);
        // The one-pixel margin leaves the sunken frame visible around the white inner panel.
        outerLayout->setContentsMargins(1, 1, 1, 1);
        Panel* inner = WhitePanel(outer);
        // The inner panel drops its own frame, so only the outer sunken one shows.
        inner->setFrameShape(QFrame::NoFrame);
        inner->setObjectName(QString::fromLatin1(names.inner));
        outerLayout->addWidget(inner);

        auto* layout = PanelLayout(inner);
        auto* title =
            Label(inner, QStringLiteral("Счетчик %1").arg(n), QString::fromLatin1(names.title), true);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        // The total and the frequency start at 0 and "(0 Hz)" until the counters display writes
        // them.
        auto* total = Label(inner, QStringLiteral("0"), NumberedName("lblInCnt", n));
        total->setAlignment(Qt::AlignCenter);
        layout->addWidget(total);
        auto* frequency = Label(inner, QStringLiteral("(0 Hz)"), NumberedName("lblInFreq", n));
        frequency->setAlignment(Qt::AlignCenter);
        layout->addWidget(frequency);
        Indicator(inner, NumberedName("shCntPoll", n));
        // The panel, its title and both numbers are bound together, with the tab and the counter
        // number.
        BindCounterDblClick(tab, n, {inner, title, total, frequency});
        row->addWidget(outer);
    }
}

}  // namespace

InputsTabControls BuildInputsTab(QWidget* tab) {
    InputsTabControls controls;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    auto* digital = Group(tab, QStringLiteral("gbDigitalInputs"), QStringLiteral("Дискретные входы"));
    BuildDigitalInputs(digital);
    layout->addWidget(digital);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    auto* analog = Group(tab, QStringLiteral("gbAnalogInputs"), QStringLiteral("Аналоговые входы"));
    BuildAnalogInputs(analog);
    // Stretch 1 on the analog group gives it the spare width, while the outputs keep their natural
    // size.
    middle->addWidget(analog, 1);

    auto* outputs = Group(tab, QStringLiteral("gbDigitalOutputs"), QStringLiteral("Дискретные выходы"));
    BuildDigitalOutputs(outputs);
    middle->addWidget(outputs);
    layout->addLayout(middle);

    auto* counters = Group(tab, QStringLiteral("gbCounters"), QStringLiteral("Счетчики"));
    BuildCounters(counters, tab);
    layout->addWidget(counters);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    // The button is kept in controls so the caller can connect it.
    controls.calibrate = new QPushButton(QStringLiteral("Калибровка акселерометра"), tab);
    controls.calibrate->setObjectName(QStringLiteral("btnMMACalibrate"));
    bottom->addWidget(controls.calibrate);
    layout->addLayout(bottom);
    // The final stretch keeps all the groups at the top when the tab is taller than its contents.
    layout->addStretch();
    return controls;
}
