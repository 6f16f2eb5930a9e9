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

// A colour stripe under a panel's title; two colours are two half-width shapes side by side.
QHBoxLayout* Stripe(QWidget* parent, QColor left, std::optional<QColor> right = std::nullopt);

// The 8 x 10 poll indicator in a panel's top left corner, outside the panel's layout.
void Indicator(QWidget* panel, const QString& name);

// A panel's column of controls, with the tabs' margins.
QVBoxLayout* PanelLayout(QWidget* panel);

GroupBox* Group(QWidget* parent, const QString& name, const QString& title);

// A group box's row of panels.
QHBoxLayout* GroupRow(GroupBox* group);
