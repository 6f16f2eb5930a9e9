#pragma once
// The message box for an exception that escaped start-up or an event handler.

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>

// The exception's own message (what()), or the empty text for anything not derived from std::exception.
QString ExceptionMessage(std::exception_ptr error);

// Shows the exception's message in a modal box with the error icon and the program's caption.
void ShowExceptionBox(std::exception_ptr error);

// Tests: what shows the box instead (a modal box would wait for a click); empty restores the real box.
using ExceptionBoxFn =
    std::function<void(QMessageBox::Icon icon, const QString& caption, const QString& text)>;
void SetExceptionBoxForTest(ExceptionBoxFn box);
