/*
 * Tests LitIndicators, a list of lit PollIndicator shapes whose Fade darkens them, against
 * FadeIndicators, which finds them by walking the widgets under a PageControl. The fixture puts
 * indicators where the walk reaches them (on a tab sheet, in a panel in a group box) and where it
 * does not (a scroll area, a plain widget, a plain page, the corner widget). ReachedByFadeWalk
 * states which is which. The tests demand that list and walk darken the same indicators and report
 * the same time to the next fade.
 */
#include "ui/lit_indicators.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <map>
#include <string>

#include "ui/containers.h"

namespace {

// Q_OBJECT gives this otherwise unchanged subclass a meta-object of its own; the .moc include at
// the end of the file is needed for it.
class Derived : public PollIndicator {
    Q_OBJECT
  public:
    using PollIndicator::PollIndicator;
};

// Indicators in every kind of place the fade walk does or does not reach.
class LitIndicatorsTest : public ::testing::Test {
  protected:
    // Every container is parented to a tab, the corner or another container, so pages owns all the
    // widgets and frees them when the fixture ends.
    void SetUp() override {
        auto* sheet = new TabSheet;
        pages.addTab(sheet, "Входы/выходы");
        auto* group = new QGroupBox(sheet);
        auto* panel = new Panel(group);
        Add("in a panel in a group box", new PollIndicator(panel), true);
        Add("on a tab sheet", new PollIndicator(sheet), true);
        Add("in a scroll area", new PollIndicator(new QScrollArea(sheet)), false);
        Add("in a plain widget", new PollIndicator(new QWidget(panel)), false);
        Add("of a derived class", new Derived(panel),
            true);  // reached, but the walk fades only its own class
        auto* plainPage = new QWidget;
        pages.addTab(plainPage, "Page");
        Add("on a page that is no tab sheet", new PollIndicator(plainPage), false);
        auto* corner = new Panel;
        pages.setCornerWidget(corner);
        Add("in the page control's corner", new PollIndicator(corner), false);
    }

    // Keys are descriptions, so a failed expectation names the place that failed.
    void Add(const std::string& where, PollIndicator* shape, bool reached) {
        shapes[where] = shape;
        expectReached[where] = reached;
    }

    // Every indicator gets the same stamp and is also registered with the list, so both fade paths
    // start from the same states.
    void LightAll(std::uint32_t stamp) {
        for (auto& [where, shape] : shapes) {
            LightIndicator(shape, stamp);
            lit.Add(shape);
        }
    }

    std::map<std::string, bool> LitStates() const {
        std::map<std::string, bool> states;
        for (const auto& [where, shape] : shapes) states[where] = shape->lit();
        return states;
    }

    PageControl pages;
    std::map<std::string, PollIndicator*> shapes;
    std::map<std::string, bool> expectReached;
    LitIndicators lit;
};

TEST_F(LitIndicatorsTest, ReachesWhatTheWalkReaches) {
    for (const auto& [where, shape] : shapes) {
        EXPECT_EQ(ReachedByFadeWalk(shape, &pages), expectReached[where]) << where;
    }
    // Reach depends on ancestry: an indicator is not reached from a widget that does not contain
    // it.
    EXPECT_FALSE(ReachedByFadeWalk(shapes["on a tab sheet"], shapes["in a panel in a group box"]));
}

// The same lightings faded through the list and by the walk leave every indicator the same, and name the
// same next fade.
TEST_F(LitIndicatorsTest, FadesExactlyWhatTheWalkFades) {
    // Lit at 1000 and faded 50 to 500 ms later, the values 1099 and 1100 straddle the moment of
    // darkening. The next test shows an indicator stays lit for 100.
    for (const std::uint32_t now : {1050u, 1099u, 1100u, 1500u}) {
        LightAll(1000);
        const auto listNext = lit.Fade(&pages, now);
        const auto listStates = LitStates();
        LightAll(1000);
        const auto walkNext = FadeIndicators(&pages, now);
        EXPECT_EQ(listNext, walkNext) << now;
        EXPECT_EQ(listStates, LitStates()) << now;
    }
    EXPECT_TRUE(shapes["in a scroll area"]->lit()) << "out of reach: never faded";
    EXPECT_FALSE(shapes["on a tab sheet"]->lit());
}

TEST_F(LitIndicatorsTest, NamesTheEarliestFadeAndForgetsTheGoneAndTheDarkened) {
    PollIndicator* first = shapes["on a tab sheet"];
    PollIndicator* second = shapes["in a panel in a group box"];
    auto* doomed = new PollIndicator(second->parentWidget());
    auto* reset = new PollIndicator(second->parentWidget());
    for (auto [shape, stamp] : {std::pair{first, 1000u}, {second, 1030u}, {doomed, 990u}, {reset, 995u}}) {
        LightIndicator(shape, stamp);
        lit.Add(shape);
        // Adding the same shape again must not create a second entry.
        lit.Add(shape);  // told twice: still one entry
    }
    // doomed's stamp 990 is the earliest, so if the list kept it after deletion it would name the
    // wrong next fade.
    delete doomed;
    // reset is darkened outside the list, so its stamp 995 must not count either.
    reset->darken();
    // The earliest stamp still in play is 1000, so the next fade is 1000 + 100 − 1040 = 60 ms
    // away.
    EXPECT_EQ(lit.Fade(&pages, 1040), std::optional<std::uint32_t>(60));
    // At 1100 the first indicator is due and darkens. The second, lit at 1030, has 1030 + 100 −
    // 1100 = 30 left.
    EXPECT_EQ(lit.Fade(&pages, 1100), std::optional<std::uint32_t>(30));
    EXPECT_FALSE(first->lit());
    // Nothing lit remains, so there is no next fade.
    EXPECT_EQ(lit.Fade(&pages, 1130), std::nullopt);
    EXPECT_FALSE(second->lit());
    // A null pointer is accepted and ignored.
    lit.Add(nullptr);
    EXPECT_EQ(lit.Fade(&pages, 5000), std::nullopt);
}

}  // namespace

#include "lit_indicators_test.moc"
