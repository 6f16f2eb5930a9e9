#include "replay/replay_screen.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A text of several lines (the GPS coordinates label) must stay one change per printed line.
TEST(ReplayScreen, TextsWithLineBreaksTabsAndBackslashesStayOnOneLine) {
    std::ostringstream out;
    ReplayScreen screen(&out);
    screen.SetTime(1200);
    DecodedView view;
    view.Text(QStringLiteral("Label_coord"), QStringLiteral("55 9,01236 N\n37 36,49998 E\tx\\y\r"));
    screen.Show(view);
    EXPECT_EQ(out.str(), "1200\tLabel_coord\t55 9,01236 N\\n37 36,49998 E\\tx\\\\y\\r\n");
    // What the display routines read back is the text itself, not its printed form.
    EXPECT_EQ(screen.Text(QStringLiteral("Label_coord")),
              QStringLiteral("55 9,01236 N\n37 36,49998 E\tx\\y\r"));
}

}  // namespace
