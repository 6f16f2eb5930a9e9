#pragma once
// A double-click on a widget runs a handler instead of reaching the widget, as the tabs' panels and labels
// want it (a double-click there clears a reading).

#include <QWidget>
#include <functional>
#include <initializer_list>

// handler gets the widget that was double-clicked. Only a click on one of the widgets itself counts, not one
// on a child of it that is not in the list. The filter lives as long as the widget.
void OnDoubleClick(std::initializer_list<QWidget*> widgets, const std::function<void(QWidget*)>& handler);
