/*
 * Builds the three group boxes of the inputs tab from panels, labels, colour stripes and drawn
 * switch pictures, naming each data control with the names from inputs_names.h so the display can
 * find it later. The discrete inputs fill a full-width row, and below it the analog inputs and the
 * outputs share one row. Nothing here reads the tracker: the controls hold starting texts and
 * states until the display replaces them.
 */
#include "groups/inputs/inputs_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "base/phrase.h"
#include "groups/inputs/inputs_names.h"
#include "groups/inputs/switch_pictures.h"
#include "ui/drawn_picture.h"
#include "ui/tab_kit.h"

namespace {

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
        // The half-pixel inset and the one-pixel-smaller size keep the 1-pixel stroke centred on
        // pixel rows inside the widget, so the outline is not cut off at its edges.
        p.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    }
};

void BuildDigitalInputs(GroupBox* group) {
    struct Look {
        QColor left;
        std::optional<QColor> right;
    };
    // One look per input, in order: a right colour splits the stripe into two halves, and an empty
    // one leaves a single full-width stripe.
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
        auto* title = Label(panel, Phrase("inputs", "Вход %1").arg(n), {}, true);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        layout->addLayout(Stripe(panel, stripes[n - 1].left, stripes[n - 1].right));

        // The starting texts agree with the open picture shown at start: for inputs 1-4 a value of
        // 1 means an open contact, for inputs 5-8 a value of 0 does.
        auto* value = Label(panel, n <= 4 ? QStringLiteral("1") : QStringLiteral("0"), inputs::InputValue(n));
        QFont big = value->font();
        big.setPixelSize(21);
        value->setFont(big);
        value->setAlignment(Qt::AlignCenter);

        // Both pictures lie on the same spot; the display shows one of them.
        const ContactTo to = n <= 4 ? ContactTo::Ground : ContactTo::PlusSupply;
        const QSize size(kSwitchPictureSize, kSwitchPictureSize);
        // The lambdas capture to by value, so each picture keeps its own input's contact kind
        // after the loop moves on.
        auto* closed = new DrawnPicture(
            size, [to](QPainter& p) { DrawSwitchPicture(p, to, true); }, panel);
        closed->setObjectName(inputs::ClosedPicture(n));
        // Only the open picture is visible at first, matching the starting values above.
        closed->hide();
        auto* open = new DrawnPicture(
            size, [to](QPainter& p) { DrawSwitchPicture(p, to, false); }, panel);
        open->setObjectName(inputs::OpenPicture(n));

        auto* body = new QGridLayout;
        body->setContentsMargins(0, 0, 0, 0);
        body->addWidget(value, 0, 0, Qt::AlignCenter);
        body->addWidget(closed, 0, 1, Qt::AlignCenter);
        // Both pictures sit in the same cell and overlap, so visibility alone decides which one is
        // seen.
        body->addWidget(open, 0, 1, Qt::AlignCenter);
        layout->addLayout(body);
        Indicator(panel, inputs::InputIndicator(n));
        ClearOfIndicator(title);
        row->addWidget(panel);
    }
}

void BuildAnalogInputs(GroupBox* group) {
    using namespace inputs;
    struct Channel {
        QString title;
        QColor stripe;
        QString value;
        QString multiplier;
        bool multiplierEditable;
        QString result;
    };
    // Only the two analog inputs have editable multipliers; the supply and backup multiplier
    // fields are made read-only below.
    const std::array<Channel, 4> channels = {{
        {Phrase("inputs", "Вход %1").arg(1), Qt::green, kAinVal1, kAin1Mult, true, kAinCalc1},
        {Phrase("inputs", "Вход %1").arg(2), kMaroon, kAinVal2, kAin2Mult, true, kAinCalc2},
        {Phrase("inputs", "Напряжение питания"), Qt::red, kPowerVal, kPowerMult, false, kPowerCalc},
        {Phrase("inputs", "Резервное питание"), Qt::red, kReservPowerVal, kReservMult, false,
         kReservPowerCalc},
    }};
    auto* row = GroupRow(group);
    // n follows the channel's position, 1 to 4, and numbers the bar and indicator names.
    int n = 0;
    for (const Channel& channel : channels) {
        ++n;
        Panel* panel = WhitePanel(group);
        auto* layout = PanelLayout(panel);
        auto* title = Label(panel, channel.title, {}, true);
        title->setAlignment(Qt::AlignCenter);
        // Also leaves room for bold text that some renderers draw a little wider than measured.
        ClearOfIndicator(title);
        layout->addWidget(title);
        layout->addLayout(Stripe(panel, channel.stripe));
        auto* value = Label(panel, Phrase("inputs", "%1 (%2 В)").arg(0).arg(0), channel.value);
        value->setAlignment(Qt::AlignCenter);
        layout->addWidget(SteadyLabelSlot(value));

        auto* multiplierRow = new QHBoxLayout;
        multiplierRow->addStretch();
        multiplierRow->addWidget(Label(panel, QStringLiteral("*")));
        auto* edit = new QLineEdit(QStringLiteral("1,0"), panel);
        edit->setObjectName(channel.multiplier);
        edit->setReadOnly(!channel.multiplierEditable);
        edit->setFixedWidth(48);
        multiplierRow->addWidget(edit);
        multiplierRow->addStretch();
        layout->addLayout(multiplierRow);

        auto* result = Label(panel, QStringLiteral("0"), channel.result);
        result->setAlignment(Qt::AlignCenter);
        layout->addWidget(SteadyLabelSlot(result));

        auto* bar = new QProgressBar(panel);
        bar->setObjectName(inputs::AnalogBar(n));
        // The display clamps each raw reading into this range before setting it, so a larger
        // reading shows a full bar.
        bar->setRange(0, 1023);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setFixedHeight(10);
        layout->addWidget(bar);
        Indicator(panel, inputs::AnalogIndicator(n));
        // Equal stretch factors let the four analog panels share the group's width evenly.
        row->addWidget(panel, 1);
    }
}

void BuildDigitalOutputs(GroupBox* group) {
    auto* row = GroupRow(group);
    for (int n = 1; n <= 2; ++n) {
        Panel* panel = WhitePanel(group);
        auto* layout = PanelLayout(panel);
        auto* box = new QCheckBox(Phrase("inputs", "Выход %1").arg(n), panel);
        box->setObjectName(inputs::Output(n));
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
        layout->addWidget(box, 0, Qt::AlignHCenter);
        auto* circle = new CircleShape(panel);
        circle->setObjectName(inputs::OutputCircle(n));
        layout->addWidget(circle, 0, Qt::AlignHCenter);
        // The first output gets a gray stripe and the second an orange one.
        layout->addLayout(Stripe(panel, n == 1 ? kGray : kOrange));
        row->addWidget(panel);
    }
}

}  // namespace

void BuildInputsGroups(QWidget* tab, QVBoxLayout* column) {
    using namespace inputs;
    auto* digital = Group(tab, kDigitalInputs, Phrase("inputs", "Дискретные входы"));
    BuildDigitalInputs(digital);
    column->addWidget(digital);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    auto* analog = Group(tab, kAnalogInputs, Phrase("inputs", "Аналоговые входы"));
    BuildAnalogInputs(analog);
    // Stretch 1 for the analog group and none for the outputs lets the analog panels take the
    // spare width while the outputs keep their natural size.
    middle->addWidget(analog, 1);

    auto* outputs = Group(tab, kDigitalOutputs, Phrase("inputs", "Дискретные выходы"));
    BuildDigitalOutputs(outputs);
    middle->addWidget(outputs);
    column->addLayout(middle);
}
