#pragma once
// Finding the window's numbered controls by name.

#include <QHash>
#include <QString>

#include "base/control_name.h"

class QWidget;

// Depth-first search by exact object name under container, in child creation order. Descends only into the
// four container classes (group box, page control, tab sheet, panel: compared by exact class, so subclasses
// do not count); those containers are searched but never returned. Returns nullptr when nothing matches.
QWidget* FindControl(const QString& name, QWidget* container);

// Every control FindControl can return under container, by name, in one walk: where names repeat, the one
// FindControl returns. Entries already in index are kept.
void IndexControls(QWidget* container, QHash<QString, QWidget*>& index);
