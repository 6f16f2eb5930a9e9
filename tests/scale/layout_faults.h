#pragma once
// What a reader would see wrong in a laid-out window: a text cut by its control, a control cut by its
// container, two controls on top of each other. Each fault is one line naming the control (its object name,
// or its class and text) and the figures. Only visible widgets count; the insides of lists and memos (the
// toolkit's own scroll areas) are not looked into.

#include <QStringList>

class QWidget;

// Labels, buttons, check boxes, group box titles, read-only and other line edits, tab captions and list
// column headers whose text is wider or taller than the room its control gives it.
QStringList CutTexts(QWidget* root);

// Controls that reach past their container's edge.
QStringList ControlsOutsideContainers(QWidget* root);

// Visible siblings that overlap.
QStringList OverlappingSiblings(QWidget* root);

// A control as a fault line names it.
QString Describe(const QWidget* widget);
