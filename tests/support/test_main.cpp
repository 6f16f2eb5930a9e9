// Test entry point: one application object for the widget tests, offscreen unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/program_sandbox.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // An empty sysfs unless a test builds its own tree, inherited by the programs the tests start, so that a
    // real tracker on this machine's serial ports never takes part in a test of the simulated one.
    if (qEnvironmentVariableIsEmpty("ORV_SYSFS_ROOT")) qputenv("ORV_SYSFS_ROOT", EmptySysfsRoot().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
