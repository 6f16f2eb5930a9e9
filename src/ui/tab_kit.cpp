/*
 * Builds the pieces of the tab pages. These are white raised panels and their layouts, labels,
 * group boxes and their rows, and colour stripes made of PollIndicator squares carrying the stripe
 * tag. There is also an indicator square placed in a panel's corner, and a slot that holds a label
 * at a fixed height without a layout.
 */
#include "ui/tab_kit.h"

#include <QEvent>

#include "ui/poll_indicator.h"

Panel* WhitePanel(QWidget* parent) {
    auto* panel = new Panel(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

QLabel* Label(QWidget* parent, const QString& text, const QString& name, bool bold) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

namespace {

// Keeps the slot's one child the size of the slot.
class FillSlot : public QObject {
  public:
    FillSlot(QWidget* slot, QWidget* child) : QObject(slot), child_(child) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The label sits in no layout, so it is resized to the slot on each resize. Returning
        // false lets the slot handle the event as well.
        if (event->type() == QEvent::Resize) child_->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

  private:
    QWidget* child_;
};

}  // namespace

Panel* SteadyLabelSlot(QLabel* label) {
    auto* slot = new Panel(label->parentWidget());
    slot->setFrameShape(QFrame::NoFrame);
    label->setParent(slot);
    // The slot's minimum comes from the label's hint at this moment; a later, longer text does not
    // raise it.
    const QSize hint = label->sizeHint();
    slot->setMinimumSize(hint);
    slot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    slot->installEventFilter(new FillSlot(slot, label));
    label->setGeometry(slot->rect());
    return slot;
}

QHBoxLayout* Stripe(QWidget* parent, QColor left, std::optional<QColor> right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // The right colour is optional; when it is empty, the loop skips it and gives a one-colour
    // stripe.
    for (const auto& color : {std::optional<QColor>(left), right}) {
        if (!color) continue;
        auto* shape = new PollIndicator(parent, *color, kStripeTag);
        // Each piece is fixed at five pixels high and expands to share the row's width.
        shape->setMinimumSize(0, 5);
        shape->setMaximumSize(QWIDGETSIZE_MAX, 5);
        shape->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(shape);
    }
    return row;
}

void Indicator(QWidget* panel, const QString& name) {
    auto* shape = new PollIndicator(panel);
    shape->setObjectName(name);
    // Placed by hand at 2,2 with no layout, and raised above the panel's other children so it is
    // drawn over them.
    shape->setGeometry(2, 2, 8, 10);
    shape->raise();
}

void ClearOfIndicator(QLabel* title) {
    // The indicator reaches 8 pixels into a title at the panels' 2 pixel margin: that and a gap of 2 on its
    // side, the gap alone on the other (the narrow LLS panels have no more room).
    constexpr int kGap = 2, kCorner = 8 + kGap;
    title->setContentsMargins(kCorner, 0, kGap, 0);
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
