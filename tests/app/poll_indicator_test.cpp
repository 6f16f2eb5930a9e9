/*
 * Tests how an indicator is lit and faded. LightIndicator gives a PollIndicator the colour
 * kIndicatorLitColor and a tick stamp, and sends the window an IndicatorLitEvent. FadeIndicators
 * walks a PageControl with the current tick and turns white every indicator it reaches once 100
 * ticks have passed since its last lighting. It returns how many ticks remain until the earliest
 * indicator still lit fades, or nothing when none is lit. Indicators under a QScrollArea and those
 * of a subclass are outside the walk. Design stripes and unlit indicators keep their colour.
 */
#include "ui/poll_indicator.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollArea>

#include "ui/containers.h"

namespace {

// The brush colour a lit indicator must show; it is compared against the colour the fade leaves or
// keeps.
const QColor kLit = QColor::fromRgb(kIndicatorLitColor);

// A subclass with its own Q_OBJECT has a class of its own, so the walk treats it as another kind
// of shape.
class Tagged : public PollIndicator {
    Q_OBJECT
  public:
    using PollIndicator::PollIndicator;
};

// One page control holding an indicator on a panel inside a group box, a tag-120 stripe, and shapes that
// the walk must not reach.
class FadeTest : public ::testing::Test {
  protected:
    // Each widget is parented into the page control, which deletes them all when the fixture ends;
    // the raw pointers below only look at them.
    void SetUp() override {
        auto* sheet = new TabSheet;
        pages.addTab(sheet, "Входы/выходы");
        auto* group = new QGroupBox(sheet);
        auto* panel = new Panel(group);
        indicator = new PollIndicator(panel);
        // A design stripe: a fixed colour and tag 120, which the fade must leave alone.
        stripe = new PollIndicator(panel, QColor(Qt::yellow), 120);
        auto* scroll = new QScrollArea(sheet);
        // Under a scroll area, so it lies outside the containers the walk enters.
        hidden = new PollIndicator(scroll);
        derived = new Tagged(sheet);
    }

    PageControl pages;
    PollIndicator* indicator = nullptr;
    PollIndicator* stripe = nullptr;
    PollIndicator* hidden = nullptr;
    PollIndicator* derived = nullptr;
};

struct FadeCase {
    const char* what;
    std::uint32_t litAt;
    // Lighting an indicator again before it fades moves its stamp to the new tick, so the 100
    // ticks count from relitAt.
    std::uint32_t relitAt;  // == litAt: lit once
    std::uint32_t now;
    bool stillLit;
    int nextFadeInMs;  // what the walk says is left of the flash; -1: nothing lit
};

class FadeTable : public FadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTable, TurnsWhiteOnceHundredMillisecondsHavePassed) {
    const FadeCase& c = GetParam();
    LightIndicator(indicator, c.litAt);
    if (c.relitAt != c.litAt) LightIndicator(indicator, c.relitAt);
    const std::optional<std::uint32_t> next = FadeIndicators(&pages, c.now);
    // The optional result is compared as an int, with -1 standing for nullopt.
    EXPECT_EQ(next ? int(*next) : -1, c.nextFadeInMs) << c.what;
    EXPECT_EQ(indicator->lit(), c.stillLit) << c.what;
    EXPECT_EQ(indicator->brushColor(), c.stillLit ? kLit : QColor(Qt::white)) << c.what;
    // Fading clears the stamp to 0, while one still lit keeps the tick of its last lighting.
    EXPECT_EQ(indicator->stamp(), c.stillLit ? c.relitAt : 0u) << c.what;
}

// The midpoint of the 32-bit tick counter. Cases on both sides of it check that elapsed time is
// counted in plain unsigned ticks: from k2p31 - 10 to k2p31 + 90 is 100 ticks, so the indicator
// fades.
constexpr std::uint32_t k2p31 = 0x80000000u;

// Worked rows: lit at 5000 and walked at 5099 leaves 1 tick. Relit at 5060 and walked at 5150 is
// 90 ticks in, so 10 remain. Lit at 0xFFFFFFD0 and walked at 60 is 48 + 60 = 108 ticks across the
// wrap, so it fades.
INSTANTIATE_TEST_SUITE_P(
    Cases, FadeTable,
    ::testing::Values(FadeCase{"99 ms after lighting", 5000, 5000, 5099, true, 1},
                      FadeCase{"100 ms after lighting", 5000, 5000, 5100, false, -1},
                      FadeCase{"115 ms after lighting", 5000, 5000, 5115, false, -1},
                      FadeCase{"relit 60 ms later, 150 ms after the first", 5000, 5060, 5150, true, 10},
                      FadeCase{"relit 60 ms later, 100 ms after the second", 5000, 5060, 5160, false, -1},
                      FadeCase{"stamp just below 2^31", k2p31 - 10, k2p31 - 10, k2p31 + 90, false, -1},
                      FadeCase{"stamp just above 2^31", k2p31 + 10, k2p31 + 10, k2p31 + 110, false, -1},
                      FadeCase{"stamp above 2^31, too early", k2p31 + 10, k2p31 + 10, k2p31 + 50, true, 60},
                      FadeCase{"counter wrapped after lighting", 0xFFFFFFD0u, 0xFFFFFFD0u, 60, false, -1},
                      FadeCase{"counter wrapped, too early", 0xFFFFFFD0u, 0xFFFFFFD0u, 5, true, 48},
                      FadeCase{"lit at tick 0", 0, 0, 100, false, -1},
                      FadeCase{"lit at a small tick", 500, 500, 550, true, 50}));

// The window sets its fade timer for the moment the walk names: the earliest of the lit indicators.
TEST_F(FadeTest, NamesTheNextFadeOfThoseStillLit) {
    auto* later = new PollIndicator(indicator->parentWidget());
    LightIndicator(indicator, 1000);
    LightIndicator(later, 1040);
    LightIndicator(hidden, 900);  // out of the walk's reach: never faded, never waited for
    // At 1050 the first indicator is 50 ticks in and has 50 left; the later one has 90 left, so
    // the walk returns 50. At 1100 the first fades and the later one is 60 ticks in, leaving 40.
    // The hidden one would already be due, yet it never shortens the answer.
    EXPECT_EQ(FadeIndicators(&pages, 1050), std::optional<std::uint32_t>(50));
    EXPECT_EQ(FadeIndicators(&pages, 1100), std::optional<std::uint32_t>(40));
    EXPECT_FALSE(indicator->lit());
    EXPECT_TRUE(later->lit());
    EXPECT_EQ(FadeIndicators(&pages, 1140), std::nullopt);
    EXPECT_FALSE(later->lit());
}

TEST_F(FadeTest, DesignStripesAndDarkIndicatorsStayAsTheyAre) {
    // These ticks include 0, the midpoint and the largest value, so no tick may fade a stripe or
    // an indicator never lit.
    for (std::uint32_t now : {0u, 120u, 1000u, k2p31, 0xFFFFFFFFu}) {
        FadeIndicators(&pages, now);
        EXPECT_EQ(stripe->brushColor(), QColor(Qt::yellow));
        EXPECT_EQ(stripe->designTag(), 120);
        EXPECT_FALSE(indicator->lit());
        EXPECT_EQ(indicator->brushColor(), QColor(Qt::white));
    }
}

TEST_F(FadeTest, APaintedIndicatorKeepsItsColourUntilLitAndFaded) {
    // A colour set by hand is no lighting, so the walk keeps it until a real lighting has come and
    // faded.
    indicator->setBrushColor(Qt::red);
    FadeIndicators(&pages, 100000);
    EXPECT_EQ(indicator->brushColor(), QColor(Qt::red));
    LightIndicator(indicator, 100000);
    FadeIndicators(&pages, 100100);
    EXPECT_EQ(indicator->brushColor(), QColor(Qt::white));
}

TEST_F(FadeTest, ShapesOutsideTheFourContainersOrOfAnotherClassAreNeverFaded) {
    LightIndicator(hidden, 1000);
    LightIndicator(derived, 1000);
    FadeIndicators(&pages, 5000);
    EXPECT_TRUE(hidden->lit());
    EXPECT_EQ(hidden->brushColor(), kLit);
    EXPECT_TRUE(derived->lit());
}

TEST(LightIndicatorTest, LightsGreenWithTheStampAndIgnoresOtherWidgets) {
    PollIndicator shape;
    LightIndicator(&shape, 1234);
    EXPECT_TRUE(shape.lit());
    EXPECT_EQ(shape.stamp(), 1234u);
    EXPECT_EQ(shape.brushColor(), QColor(102, 255, 102));
    QWidget other;
    // A widget that is not an indicator, and a null pointer, are both ignored without error.
    LightIndicator(&other, 1);  // not an indicator: nothing happens
    LightIndicator(nullptr, 1);
    // Lighting changes the colour only; the indicator keeps its 8 by 10 size.
    EXPECT_EQ(shape.size(), QSize(8, 10));
}

// The window learns of every lighting (it runs its fade timer then), and of nothing else.
TEST(IndicatorLitEventTest, LightingTellsTheWindow) {
    class Window : public QWidget {
      public:
        int lit = 0;
        bool event(QEvent* e) override {
            // Counts only the event type that lighting sends.
            if (e->type() == IndicatorLitEvent()) ++lit;
            return QWidget::event(e);
        }
    } window;
    auto* shape = new PollIndicator(&window);
    shape->setBrushColor(Qt::red);
    // Painting or darkening by hand sends no event, so the count stays 0 until the two lightings.
    shape->darken();
    EXPECT_EQ(window.lit, 0);
    LightIndicator(shape, 10);
    LightIndicator(shape, 20);
    EXPECT_EQ(window.lit, 2);
}

// A flash or a fade repaints the square alone, which is right only because it covers every pixel itself.
TEST(PollIndicatorPaint, CoversEveryPixelOfItselfInEveryColour) {
    for (const QColor colour : {QColor(Qt::white), kLit, QColor(Qt::red), QColor(Qt::yellow)}) {
        PollIndicator shape(nullptr, colour);
        EXPECT_TRUE(shape.testAttribute(Qt::WA_OpaquePaintEvent));
        QImage image(shape.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Without DrawWindowBackground, any pixel the indicator leaves unpainted stays transparent
        // in the image.
        shape.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // no background filled in
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255)
                    << colour.name().toStdString() << " " << x << "," << y;
            }
        }
        // The centre of the 8 by 10 square shows the indicator's own colour.
        EXPECT_EQ(QColor(image.pixel(4, 5)), colour);
    }
}

}  // namespace

#include "poll_indicator_test.moc"
