/*
 * Walks the container tree depth-first through ContainerChildren, entering only the four container
 * classes and matching other widgets by exact object name. FindControl stops at the first match.
 * IndexControls visits everything in the same order and adds only names not yet present, so a
 * repeated name keeps its first match, which is what FindControl returns. Unnamed widgets are
 * never indexed.
 */
#include "ui/find_control.h"

#include <QWidget>

#include "ui/containers.h"

QWidget* FindControl(const QString& name, QWidget* container) {
    for (QWidget* child : ContainerChildren(container)) {
        if (ContainerKindOf(child) != ContainerKind::None) {
            if (QWidget* found = FindControl(name, child)) return found;
            continue;  // containers themselves are never the answer
        }
        if (child->objectName() == name) return child;
    }
    return nullptr;
}

void IndexControls(QWidget* container, QHash<QString, QWidget*>& index) {
    for (QWidget* child : ContainerChildren(container)) {
        if (ContainerKindOf(child) != ContainerKind::None) {
            IndexControls(child, index);
        } else if (!child->objectName().isEmpty() && !index.contains(child->objectName())) {
            index.insert(child->objectName(), child);
        }
    }
}
