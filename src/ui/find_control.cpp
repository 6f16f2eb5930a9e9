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
