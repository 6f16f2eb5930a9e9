// The applier's lookups: each name is resolved to its control once, and a control that has gone is looked
// for again.
#include "ui/view_applier.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// Counts the events of one kind a control is sent.
class EventCounter : public QObject {
  public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count;
        return false;
    }

  private:
    QEvent::Type type_;
};

// A display repeats most values: an unchanged one must leave its control as it is (no repaint, no lost
// cursor).
TEST_F(ViewApplierTest, AnUnchangedValueLeavesItsControlAlone) {
    auto* edit = new QLineEdit(panel);
    edit->setObjectName("edValue");
    auto* memo = new QPlainTextEdit(panel);
    memo->setObjectName("mmValue");
    DecodedView view;
    view.Text("edValue", "12345");
    view.Text("mmValue", "line one\nline two");
    view.Text("lblValue", "7");
    view.Colour("lblValue", TextColour::Red);
    view.Property("lblValue", "link", QString("http://example.org/1"));
    applier.Apply(view);

    edit->setCursorPosition(2);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(4);
    memo->setTextCursor(cursor);
    EventCounter properties(QEvent::DynamicPropertyChange);
    EventCounter palettes(QEvent::PaletteChange);
    label->installEventFilter(&properties);
    label->installEventFilter(&palettes);

    applier.Apply(view);
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_EQ(memo->textCursor().position(), 4);
    EXPECT_EQ(properties.count, 0);
    EXPECT_EQ(palettes.count, 0);

    // A changed value is still applied.
    DecodedView changed;
    changed.Text("edValue", "6789");
    changed.Colour("lblValue", TextColour::Green);
    changed.Property("lblValue", "link", QString("http://example.org/2"));
    applier.Apply(changed);
    EXPECT_EQ(edit->text(), "6789");
    EXPECT_EQ(properties.count, 1);
    EXPECT_EQ(palettes.count, 1);
    EXPECT_EQ(label->property("link").toString(), "http://example.org/2");
}

}  // namespace
