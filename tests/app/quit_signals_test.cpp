// The session's quit signals close the window through a socket that the signal handler writes into.
#include "app/quit_signals.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <thread>

namespace {

// A burst of signals while the window's thread is busy fills the socket: the handler must not wait there,
// as it would hang whichever thread the signal landed on, and the window still closes once its thread
// gets to it.
TEST(QuitSignals, ABurstWhileTheWindowIsBusyNeitherHangsTheHandlerNorLosesTheClose) {
    QWidget window;
    window.show();
    CloseOnQuitSignals(&window);
    std::atomic<bool> burstDone{false};
    std::thread burst([&burstDone] {
        for (int i = 0; i < 5000; ++i) pthread_kill(pthread_self(), SIGTERM);
        burstDone = true;
    });
    // The window's thread stays busy meanwhile: it reads nothing from the socket.
    QElapsedTimer waited;
    waited.start();
    while (!burstDone && waited.elapsed() < 10000) QThread::msleep(10);
    const bool handlerNeverWaited = burstDone;
    // Whatever happened, the window's thread now reads, so that a blocked handler gets free again.
    while (!burstDone) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    burst.join();
    EXPECT_TRUE(handlerNeverWaited) << "the signal handler waited on a full socket";
    QElapsedTimer closing;
    closing.start();
    while (window.isVisible() && closing.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
