/*
 * Checks that the writable config directory is named orvantrix-control and sits directly under the
 * generic config location, even when the test executable has another name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include "support/qt_printers.h"

namespace {

TEST(ApplicationName, KeepsTheUsersSettingsInOrvantrixControlWhateverTheProgramFileIsCalled) {
    // This test program's file is not called orvantrix-control.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_EQ(QDir(config).dirName(), QStringLiteral("orvantrix-control"));
    // The full path is checked as well as the name, because a matching name alone would still pass
    // with an extra folder between the two.
    EXPECT_EQ(QDir(config).absolutePath(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                  .absoluteFilePath(QStringLiteral("orvantrix-control")));
}

}  // namespace
