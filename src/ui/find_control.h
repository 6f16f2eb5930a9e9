#pragma once
// Finding the window's numbered controls by name.

#include <QString>

#include "base/control_name.h"

class QWidget;

// Depth-first search by exact object name under container, in child creation order. Descends only into the
// four container classes (group box, page control, tab sheet, panel: compared by exact class, so subclasses
// do not count); those containers are searched but never returned. Returns nullptr when nothing matches.
QWidget* FindControl(const QString& name, QWidget* container);
