#pragma once
// The program's application object. An exception that escapes an event handler, or start-up, is shown in a
// message box, and the program then ends with exit code 0.

#include <QApplication>
#include <exception>
#include <functional>

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs start-up and the message loop; an exception escaping them is shown. Always 0.
    static int Run(const std::function<void()>& startUpAndLoop);

  private:
    void EndAfter(std::exception_ptr error);

    bool showingBox_ = false;
};
