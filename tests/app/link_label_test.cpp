/*
 * Checks LinkLabel's colours and underline. At rest it shows RestColour, which derives from the
 * palette's Link colour. On mouse enter it turns pure blue and underlined, and on leave it
 * reverts, never dropping a bold font set by the caller. PaletteGuard swaps the application
 * palette for one test, and Enter and Leave send the events straight to the widget, so no real
 * mouse is needed.
 */
#include "app/link_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

#include "support/qt_printers.h"

namespace {

// The application's palette with another link colour, for one test.
class PaletteGuard {
  public:
    // saved_ is initialised before this body runs, so the copy starts from the palette in force
    // before the guard.
    explicit PaletteGuard(const QColor& link) {
        QPalette palette = saved_;
        palette.setColor(QPalette::Link, link);
        QApplication::setPalette(palette);
    }
    // Puts the old palette back on scope exit, even when an ASSERT leaves the test early, so later
    // tests see the original link colour.
    ~PaletteGuard() { QApplication::setPalette(saved_); }
    PaletteGuard(const PaletteGuard&) = delete;
    PaletteGuard& operator=(const PaletteGuard&) = delete;

  private:
    QPalette saved_ = QApplication::palette();
};

QColor TextColour(const QWidget& widget) {
    return widget.palette().color(QPalette::WindowText);
}

void Enter(QWidget& widget) {
    // The local, window and screen positions are all (2,2), a point inside the label.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&widget, &enter);
}

void Leave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

struct PaletteCase {
    const char* what;
    QColor link;  // the palette's link colour
    QColor rest;  // what a link at rest shows
};

void PrintTo(const PaletteCase& c, std::ostream* os) {
    *os << c.what;
}

class LinkColours : public ::testing::TestWithParam<PaletteCase> {};

// Pure blue (0,0,255) as the link colour is replaced at rest by (0,102,204), so rest and hover
// still differ. Any other colour, even (0,0,254), is kept as it is.
TEST_P(LinkColours, RestInTheHotTrackColourAndTurnPureBlueUnderlinedUnderTheMouse) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "on Windows the rest colour is the system's hot-track colour, not the palette's";
#endif
    const PaletteCase& c = GetParam();
    PaletteGuard palette(c.link);
    EXPECT_EQ(LinkLabel::RestColour(), c.rest);
    LinkLabel label(QStringLiteral("support@example.com"));
    // Bold is set before the hover, so the test shows the underline toggle keeps the rest of the
    // font.
    QFont bold = label.font();
    bold.setBold(true);
    label.setFont(bold);
    label.show();
    EXPECT_EQ(TextColour(label), c.rest);
    EXPECT_FALSE(label.font().underline());
    Enter(label);
    EXPECT_EQ(TextColour(label), QColor(0, 0, 255));
    EXPECT_TRUE(label.font().underline());
    EXPECT_TRUE(label.font().bold());
    Leave(label);
    EXPECT_EQ(TextColour(label), c.rest);
    EXPECT_FALSE(label.font().underline());
    EXPECT_TRUE(label.font().bold());
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, LinkColours,
    ::testing::Values(PaletteCase{"pure blue link colour", QColor(0, 0, 255), QColor(0, 102, 204)},
                      PaletteCase{"a theme's own link colour", QColor(42, 130, 218), QColor(42, 130, 218)},
                      PaletteCase{"almost pure blue", QColor(0, 0, 254), QColor(0, 0, 254)}));

// This uses no guard, so the application's own palette is in force. Whatever its link colour,
// hover must change the text colour and leave must restore it.
TEST(LinkColoursDefault, HoverChangesTheColourWithTheApplicationsOwnPalette) {
    LinkLabel label(QStringLiteral("https://example.com/"));
    label.show();
    const QColor rest = TextColour(label);
    Enter(label);
    EXPECT_NE(TextColour(label), rest);
    Leave(label);
    EXPECT_EQ(TextColour(label), rest);
}

}  // namespace
