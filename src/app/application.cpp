#include "app/application.h"

#include <QThread>

#include "app/exception_box.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Names the user's settings folder (~/.config/orvantrix-control), whatever the program file is called.
    // No display name: Qt would append it to every window's title.
    setApplicationName(QStringLiteral("orvantrix-control"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        EndAfter(std::current_exception());
        return false;
    }
}

void Application::EndAfter(std::exception_ptr error) {
    // An exception from an event handled while the box is open ends the program without a second box.
    if (!showingBox_) {
        showingBox_ = true;
        ShowExceptionBox(error);
        showingBox_ = false;
    }
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);  // ends every running loop
    } else {
        // Start-up, before the message loop: it ends as soon as it starts.
        QMetaObject::invokeMethod(
            this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

int Application::Run(const std::function<void()>& startUpAndLoop) {
    try {
        startUpAndLoop();
    } catch (...) {
        ShowExceptionBox(std::current_exception());
    }
    return 0;
}
