/*
 * Defines two of the container classes and the helpers that classify and walk containers.
 * ContainerKindOf compares exact meta-objects, so a subclass of any of the four gets None.
 * ContainerChildren gives a tab widget's pages by index, and for any other widget its direct child
 * widgets, skipping children that are not widgets, such as layouts.
 */
#include "ui/containers.h"

Panel::Panel(QWidget* parent) : QFrame(parent) {}

TabSheet::TabSheet(QWidget* parent) : QWidget(parent) {}

ContainerKind ContainerKindOf(const QWidget* widget) {
    if (!widget) return ContainerKind::None;
    const QMetaObject* meta = widget->metaObject();
    if (meta == &QGroupBox::staticMetaObject) return ContainerKind::GroupBox;
    if (meta == &QTabWidget::staticMetaObject) return ContainerKind::PageControl;
    if (meta == &TabSheet::staticMetaObject) return ContainerKind::TabSheet;
    if (meta == &Panel::staticMetaObject) return ContainerKind::Panel;
    return ContainerKind::None;
}

QList<QWidget*> ContainerChildren(QWidget* container) {
    QList<QWidget*> result;
    if (!container) return result;
    if (auto* pages = qobject_cast<QTabWidget*>(container)) {
        for (int i = 0; i < pages->count(); ++i) result.append(pages->widget(i));
        return result;
    }
    for (QObject* child : container->children()) {
        if (child->isWidgetType()) result.append(static_cast<QWidget*>(child));
    }
    return result;
}
