// The applier's lookups: each name is resolved to its control once, and a control that has gone is looked
// for again.
#include "ui/view_applier.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "support/test_clocks.h"
#include "ui/containers.h"
#include "ui/find_control.h"
#include "ui/poll_indicator.h"

namespace {

class ViewApplierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sheet = new TabSheet;
        pages.addTab(sheet, "Входы/выходы");
        panel = new Panel(sheet);
        label = Label(panel, "lblValue");
        indicator = new PollIndicator(panel);
        indicator->setObjectName("shPoll");
    }

    static QLabel* Label(QWidget* parent, const QString& name) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        return l;
    }

    static DecodedView TextView(const QString& name, const QString& text) {
        DecodedView view;
        view.Text(name, text);
        return view;
    }

    PageControl pages;
    TabSheet* sheet = nullptr;
    Panel* panel = nullptr;
    QLabel* label = nullptr;
    PollIndicator* indicator = nullptr;
    ManualClock clock{5000};
    ViewApplier applier{&pages, clock};
};

TEST_F(ViewApplierTest, ANameStaysWithTheControlItFirstResolvedTo) {
    applier.Apply(TextView("lblValue", "1"));
    EXPECT_EQ(label->text(), "1");
    // Not searched again: a control of the same name that a search would now find first is not taken.
    QLabel* ahead = Label(sheet, "lblValue");
    panel->setParent(nullptr);
    panel->setParent(sheet);  // now after the new label in the search order
    ASSERT_EQ(FindControl("lblValue", &pages), ahead);
    applier.Apply(TextView("lblValue", "2"));
    EXPECT_EQ(label->text(), "2");
    EXPECT_EQ(ahead->text(), "");
}

TEST_F(ViewApplierTest, AControlThatHasGoneIsLookedForAgain) {
    applier.Apply(TextView("lblValue", "1"));
    delete label;
    QLabel* replacement = Label(panel, "lblValue");
    applier.Apply(TextView("lblValue", "2"));
    EXPECT_EQ(replacement->text(), "2");
    EXPECT_EQ(applier.Find("nowhere"), nullptr);
    EXPECT_EQ(applier.Find("nowhere"), nullptr);
}

}  // namespace
