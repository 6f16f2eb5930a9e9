#pragma once
// The window's four container classes. FindControl and FadeIndicators descend only into these, tested by
// exact class, so a widget derived from one of them (or any other container) is not searched.

#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>
#include <QWidget>

// A plain panel: a frame that holds controls, optionally on a coloured ground.
class Panel : public QFrame {
    Q_OBJECT
  public:
    explicit Panel(QWidget* parent = nullptr);
};

// One page of the page control.
class TabSheet : public QWidget {
    Q_OBJECT
  public:
    explicit TabSheet(QWidget* parent = nullptr);
};

using PageControl = QTabWidget;
using GroupBox = QGroupBox;

enum class ContainerKind { None, GroupBox, PageControl, TabSheet, Panel };

// Which of the four container classes widget is, by exact class; None for anything else.
ContainerKind ContainerKindOf(const QWidget* widget);

// The children a walk visits, in creation order. For a page control these are its tab sheets in tab order
// (the toolkit keeps them inside an inner stack); for the others, the direct child widgets.
QList<QWidget*> ContainerChildren(QWidget* container);
