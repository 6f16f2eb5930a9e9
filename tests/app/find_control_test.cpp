/*
 * Checks FindControl, which searches a widget tree by exact, case-sensitive object name. The
 * search goes depth-first in child order and returns the first match; it enters the window's own
 * container kinds but never returns them. A QGroupBox subclass or a QScrollArea is not entered,
 * yet such a widget can itself be found by name. IndexControls must record, in one walk, the same
 * answer for every name, and NumberedName appends a decimal index to a prefix.
 */
#include "ui/find_control.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>

#include "ui/containers.h"

namespace {

// A subclass of QGroupBox declared with Q_OBJECT. The search must not enter it even though it is a
// QGroupBox, and Q_OBJECT is why the file ends by including its .moc output.
class DerivedGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    using QGroupBox::QGroupBox;
};

QLabel* Named(QWidget* parent, const QString& name) {
    // Each label is parented, so it is owned and destroyed by its container.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// A page control shaped like the window's: tabs, group boxes and panels nested, plus look-alikes that a
// search must not enter.
class FindControlTest : public ::testing::Test {
  protected:
    // Builds this tree: Inputs tab, then gbCounters, then pCnt3, then lblInCnt3, with the first
    // lblDup directly in gbCounters. The OWTab holds pOW1 with the second lblDup, gbDerived with
    // lblInsideDerived, and sbScroll with lblInsideScroll.
    void SetUp() override {
        pages.setObjectName("PageControl1");
        auto* inputs = new TabSheet;
        inputs->setObjectName("Inputs");
        pages.addTab(inputs, "Входы/выходы");
        counters = new QGroupBox(inputs);
        counters->setObjectName("gbCounters");
        auto* cntPanel = new Panel(counters);
        cntPanel->setObjectName("pCnt3");
        count3 = Named(cntPanel, "lblInCnt3");
        firstDup = Named(counters, "lblDup");

        auto* ow = new TabSheet;
        ow->setObjectName("OWTab");
        pages.addTab(ow, "1-wire");
        owPanel = new Panel(ow);
        owPanel->setObjectName("pOW1");
        // This second lblDup comes after the first in tab order, so only a search rooted at
        // owPanel reaches it first.
        Named(owPanel, "lblDup");
        auto* derived = new DerivedGroupBox(ow);
        derived->setObjectName("gbDerived");
        Named(derived, "lblInsideDerived");
        auto* scroll = new QScrollArea(ow);
        scroll->setObjectName("sbScroll");
        Named(scroll, "lblInsideScroll");
    }

    // The fixture holds pages by value; every widget built in SetUp is a descendant of it and is
    // destroyed with it.
    PageControl pages;
    QGroupBox* counters = nullptr;
    Panel* owPanel = nullptr;
    QLabel* count3 = nullptr;
    QLabel* firstDup = nullptr;
};

TEST_F(FindControlTest, FindsANumberedLabelThroughNestedContainers) {
    EXPECT_EQ(FindControl("lblInCnt3", counters), count3);
    EXPECT_EQ(FindControl(NumberedName("lblInCnt", 3), &pages), count3);
}

TEST_F(FindControlTest, ContainersAreSearchedButNeverReturned) {
    EXPECT_EQ(FindControl("pOW1", &pages), nullptr);
    EXPECT_EQ(FindControl("gbCounters", &pages), nullptr);
    EXPECT_EQ(FindControl("Inputs", &pages), nullptr);
}

TEST_F(FindControlTest, DepthFirstInTabOrderFirstMatchWins) {
    EXPECT_EQ(FindControl("lblDup", &pages), firstDup);
    EXPECT_NE(FindControl("lblDup", owPanel), firstDup);
    EXPECT_NE(FindControl("lblDup", owPanel), nullptr);
}

TEST_F(FindControlTest, DoesNotEnterDerivedOrOtherContainers) {
    EXPECT_EQ(FindControl("lblInsideDerived", &pages), nullptr);
    EXPECT_EQ(FindControl("lblInsideScroll", &pages), nullptr);
    // a look-alike container is itself an ordinary control and can be found by name
    EXPECT_NE(FindControl("gbDerived", &pages), nullptr);
}

TEST_F(FindControlTest, NameIsExactAndCaseSensitive) {
    EXPECT_EQ(FindControl("lblincnt3", &pages), nullptr);
    // A prefix alone does not match; only the whole name does.
    EXPECT_EQ(FindControl("lblInCnt", &pages), nullptr);
    EXPECT_EQ(FindControl("", &pages), nullptr);
    // A null root finds nothing rather than searching.
    EXPECT_EQ(FindControl("lblInCnt3", nullptr), nullptr);
}

// The one-walk index answers every name as the search does: first match, containers never, look-alikes not
// entered, names absent where they are absent.
TEST_F(FindControlTest, IndexAgreesWithTheSearchForEveryName) {
    QHash<QString, QWidget*> index;
    IndexControls(&pages, index);
    QStringList names{"lblincnt3", "", "nowhere"};
    // Adds every descendant's name, including containers and widgets inside look-alikes, where the
    // index and the search must both give nullptr.
    for (QWidget* widget : pages.findChildren<QWidget*>()) names << widget->objectName();
    for (const QString& name : names) {
        EXPECT_EQ(index.value(name, nullptr), FindControl(name, &pages)) << name.toStdString();
    }
    EXPECT_EQ(index.value("lblDup"), firstDup);
    EXPECT_FALSE(index.contains("lblInsideScroll"));
    EXPECT_FALSE(index.contains("pOW1"));
}

TEST(NumberedNameTest, PrefixThenDecimalIndex) {
    EXPECT_EQ(NumberedName("edLLSAddr", 1), "edLLSAddr1");
    EXPECT_EQ(NumberedName("lblInCnt", 8), "lblInCnt8");
    EXPECT_EQ(NumberedName("x", 16), "x16");
}

}  // namespace

#include "find_control_test.moc"
