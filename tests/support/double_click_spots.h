#pragma once
// Where a double-click on a panel lands: the widget itself or one of its children.

#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <QWidget>

// A point of widget that none of its children covers: a click there lands on the widget itself. Not (0, 0):
// QTest takes that for the middle.
inline QPoint FreeSpot(QWidget* widget) {
    for (int y = 1; y < widget->height(); ++y) {
        for (int x = 1; x < widget->width(); ++x) {
            if (!widget->childAt(x, y)) return {x, y};
        }
    }
    ADD_FAILURE() << "no spot of " << widget->objectName().toStdString() << " is free of its children";
    return {};
}

// Double-clicks widget in the middle, as the operator does; a widget that does not take the click passes it
// on to its parent, as on screen.
inline void DoubleClickMiddle(QWidget* widget) {
    QTest::mouseDClick(widget, Qt::LeftButton, {}, widget->rect().center());
}
