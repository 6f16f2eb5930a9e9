#pragma once
// Building blocks the tabs share: white panels, labels, poll indicators, colour stripes, group boxes.

#include <QBoxLayout>
#include <QColor>
#include <QLabel>
#include <QString>
#include <optional>

#include "ui/containers.h"

// The design tag of the static colour stripes: never faded.
inline constexpr std::int32_t kStripeTag = 120;

// A raised panel on a white ground.
Panel* WhitePanel(QWidget* parent);

// A label with the given text, object name (none when empty) and weight.
QLabel* Label(QWidget* parent, const QString& text, const QString& name = {}, bool bold = false);

// Puts label, a child of a panel, into a slot of its own for the panel's layout: a frameless panel without
// a layout, which the label fills. The label is for a value that changes with every display: a label in a
// layout asks, at every new text, for the layouts of its panel, group, tab and window to run again; in its
// slot the request ends there. The slot keeps the label's height and takes the width its panel gives it.
Panel* SteadyLabelSlot(QLabel* label);

// A colour stripe under a panel's title; two colours are two half-width shapes side by side.
QHBoxLayout* Stripe(QWidget* parent, QColor left, std::optional<QColor> right = std::nullopt);

// The 8 x 10 poll indicator in a panel's top left corner, outside the panel's layout.
void Indicator(QWidget* panel, const QString& name);

// Keeps a panel's centred title clear of the indicator in its corner: the title claims the indicator's
// width and a gap beside its text, whatever the text and its language.
void ClearOfIndicator(QLabel* title);

// A panel's column of controls, with the tabs' margins.
QVBoxLayout* PanelLayout(QWidget* panel);

GroupBox* Group(QWidget* parent, const QString& name, const QString& title);

// A group box's row of panels.
QHBoxLayout* GroupRow(GroupBox* group);
