// Test entry point: one application object for the widget tests, offscreen unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // An empty sysfs unless a test builds its own tree, inherited by the programs the tests start, so that a
    // real tracker on this machine's serial ports never takes part in a test of the simulated one.
    QTemporaryDir emptySysfs;
    if (qEnvironmentVariableIsEmpty("ORV_SYSFS_ROOT") && emptySysfs.isValid())
        qputenv("ORV_SYSFS_ROOT", emptySysfs.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
