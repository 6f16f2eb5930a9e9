/*
 * Turns an exception into its message and shows it in a critical box with the program's caption,
 * or passes it to the function a test installed instead.
 */
#include "app/exception_box.h"

#include "app/main_form.h"

namespace {

ExceptionBoxFn& Replacement() {
    // Empty until a test sets one, so the real box is used by default.
    static ExceptionBoxFn box;
    return box;
}

}  // namespace

QString ExceptionMessage(std::exception_ptr error) {
    try {
        // A null error gives the empty text.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QString();
}

void ShowExceptionBox(std::exception_ptr error) {
    const QString text = ExceptionMessage(error);
    if (Replacement()) {
        Replacement()(QMessageBox::Critical, TMainForm::kCaption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, TMainForm::kCaption, text, QMessageBox::Ok);
    box.exec();
}

void SetExceptionBoxForTest(ExceptionBoxFn box) {
    Replacement() = std::move(box);
}
