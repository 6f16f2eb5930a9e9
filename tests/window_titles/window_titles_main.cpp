// Test entry point for window titles as the X server sees them: the program's application object on the
// real X platform, on the display in DISPLAY (CTest starts a virtual one). Without a display every test
// is skipped and says why.
#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "window_titles_fixture.h"
#include "x_window_name.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<Application> app;
    WindowTitlesOnX::noDisplay = ConnectToXServer();
    if (WindowTitlesOnX::noDisplay.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        app = std::make_unique<Application>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
