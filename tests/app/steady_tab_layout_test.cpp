// The page control's layout filter: a label that changes width inside a page repaints only around itself,
// while tab bar and page size changes still reach the page control and its parent.
#include "ui/steady_tab_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Collects what a widget is asked to repaint.
class PaintRecorder : public QObject {
  public:
    // Union of every region repainted since it was last cleared; the fixture empties it once the
    // window has settled.
    QRegion painted;

  protected:
    // Only observes: returning false lets every paint event reach the widget.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class SteadyTabLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* outer = new QVBoxLayout(&window);
        tabs = new QTabWidget;
        outer->addWidget(tabs);
        page = new QWidget;
        auto* column = new QVBoxLayout(page);
        label = new QLabel(QStringLiteral("0"));
        // Aligned top-left with a stretch below, so the label keeps its size hint instead of
        // filling the column, and a longer text changes only its own width.
        column->addWidget(label, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
        tabs->addTab(page, QStringLiteral("Page"));
        tabs->addTab(new QWidget, QStringLiteral("Other"));
        // Installed before the window is shown, so the first layout already passes through the
        // filter.
        SteadyTabLayout::Install(tabs);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
        // The recorder is attached only after settling and then cleared, so start-up painting is
        // not counted.
        tabs->installEventFilter(&recorder);
        recorder.painted = QRegion();
    }

    // Several rounds of event processing, since handling posted layout requests can post paint and
    // further layout events.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    QWidget window;
    QTabWidget* tabs = nullptr;
    QWidget* page = nullptr;
    QLabel* label = nullptr;
    PaintRecorder recorder;
};

TEST_F(SteadyTabLayoutTest, AWiderLabelRepaintsOnlyAroundItself) {
    const QRect before = label->geometry();
    label->setText(QStringLiteral("12345 (123.45 V)"));
    Settle();
    EXPECT_GE(label->width(), label->sizeHint().width());  // the page laid the label out again
    // Allowed area: the label's new rectangle joined with its old one, both mapped into the tab
    // widget's coordinates; painting outside it means more than the label was repainted.
    const QRect around = QRect(label->mapTo(tabs, QPoint(0, 0)), label->size())
                             .united(QRect(page->mapTo(tabs, before.topLeft()), before.size()));
    EXPECT_TRUE(around.contains(recorder.painted.boundingRect()))
        << "painted " << recorder.painted.boundingRect().width() << "x"
        << recorder.painted.boundingRect().height();
}

TEST_F(SteadyTabLayoutTest, ALongerTabTextStillWidensTheTabBar) {
    const int before = tabs->tabBar()->width();
    tabs->setTabText(0, QStringLiteral("A much longer caption for the first page"));
    Settle();
    // Tab bar size changes must still get through the filter.
    EXPECT_GT(tabs->tabBar()->width(), before);
    EXPECT_GE(tabs->tabBar()->width(), tabs->tabBar()->sizeHint().width());
}

TEST_F(SteadyTabLayoutTest, ALargerPageStillEnlargesTheWindowsMinimum) {
    // A page minimum larger than the 400x300 window must reach the window's own minimum size
    // through the tab widget.
    page->setMinimumSize(700, 500);
    Settle();
    EXPECT_GE(window.minimumSize().width(), 700);
    EXPECT_GE(window.minimumSize().height(), 500);
    EXPECT_GE(page->width(), 700);
}

}  // namespace
