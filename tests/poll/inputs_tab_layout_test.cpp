// The inputs tab inside the real window: every control fits in the fixed client area.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "poll_form_fixture.h"

namespace {

using InputsTabLayout = PollFormFixture;

TEST_F(InputsTabLayout, EveryControlLiesInsideTheTab) {
    // Lets the window finish its first layout before measuring.
    QTest::qWait(50);
    QWidget* tab = form->Inputs;
    ASSERT_TRUE(tab->isVisible());
    const QRect area = tab->rect();
    int checked = 0;
    for (QWidget* widget : tab->findChildren<QWidget*>()) {
        // Unnamed, hidden and Qt-internal "qt_" children are not checked.
        if (widget->objectName().isEmpty() || widget->isHidden()) continue;
        if (widget->objectName().startsWith(QStringLiteral("qt_"))) continue;
        // The widget's rectangle in the tab's coordinates, however deep it is nested.
        const QRect place(widget->mapTo(tab, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(area.contains(place)) << widget->objectName().toStdString();
        // Each widget must also fit in its direct parent, not only in the tab.
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()))
            << widget->objectName().toStdString();
        EXPECT_GT(widget->width(), 0) << widget->objectName().toStdString();
        ++checked;
    }
    // More than 90 named widgets must have been checked, so the test cannot pass on an empty tab.
    EXPECT_GT(checked, 90);
    // Texts are not cut, also at their widest values.
    const struct {
        const char* name;
        const char* text;
    } widest[] = {{"lblPowerVal", "1023 (40.4 В)"}, {"lblReservPowerCalc", "1023 (40.4 В)"},
                  {"lblAinVal2", "1023 (24.0 В)"},  {"lblAinCalc1", "-1,2345678"},
                  {"lblInCnt1", "-2147483648"},     {"lblInFreq8", "(-2147483,48 Hz)"}};
    for (const auto& [name, text] : widest) {
        auto* label = qobject_cast<QLabel*>(form->FindControl(QString::fromLatin1(name)));
        ASSERT_NE(label, nullptr) << name;
        label->setText(QString::fromUtf8(text));
    }
    QTest::qWait(20);
    for (QLabel* label : tab->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->isHidden()) continue;
        // A label's preferred width may exceed its real width by at most one pixel.
        EXPECT_LE(label->sizeHint().width(), label->width() + 1) << label->text().toStdString();
        EXPECT_TRUE(label->parentWidget()->contentsRect().contains(label->geometry()))
            << label->text().toStdString();
    }
    // Setting ORV_INPUTS_TAB_PNG saves a picture of the window to that path.
    if (qEnvironmentVariableIsSet("ORV_INPUTS_TAB_PNG"))
        form->grab().save(qEnvironmentVariable("ORV_INPUTS_TAB_PNG"));
}

// The analog values change with every reply: a new value is drawn in place and asks the group, the tab and
// the window for no new layout (which would measure every text on them again, four times a second).
TEST_F(InputsTabLayout, ANewAnalogValueLaysOutNothingAroundIt) {
    QTest::qWait(50);
    class LayoutRequests : public QObject {
      public:
        int count = 0;
        // Counts layout requests and returns false, so every event still reaches the widget it was
        // meant for.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++count;
            return false;
        }
    } requests;
    QWidget* group = form->Inputs->findChild<QWidget*>(QStringLiteral("gbAnalogInputs"));
    ASSERT_NE(group, nullptr);
    // Watches each level from the analog group up to the window itself.
    std::vector<QWidget*> watched = {group, form->Inputs, form->PageControl1, form.get()};
    for (QWidget* w : watched) w->installEventFilter(&requests);
    const char* names[] = {"lblAinVal1", "lblAinCalc1", "lblPowerVal", "lblReservPowerCalc"};
    // Four texts of differing width, each put on all four labels, with 10 ms for the events to be
    // delivered.
    for (const char* text : {"1 (0.1 В)", "1023 (40.4 В)", "-1,2345678", "7"}) {
        for (const char* name : names) {
            auto* label = qobject_cast<QLabel*>(form->FindControl(QString::fromLatin1(name)));
            ASSERT_NE(label, nullptr) << name;
            label->setText(QString::fromUtf8(text));
        }
        QTest::qWait(10);
    }
    EXPECT_EQ(requests.count, 0);
    for (const char* name : names) {
        auto* label = qobject_cast<QLabel*>(form->FindControl(QString::fromLatin1(name)));
        // A label that fills its slot keeps a fixed size whatever its text, so a new value asks
        // for no new layout.
        EXPECT_EQ(label->geometry(), label->parentWidget()->rect()) << name << ": fills its slot";
        // The slot is wide enough for the widest value shown.
        EXPECT_GT(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("1023 (40.4 В)")))
            << name;
    }
    for (QWidget* w : watched) w->removeEventFilter(&requests);
}

TEST_F(InputsTabLayout, NamedControlsHaveTheirKinds) {
    QWidget* tab = form->Inputs;
    // Each of the four analog bars spans the 10-bit range 0 to 1023.
    for (int n = 1; n <= 4; ++n) {
        auto* bar = qobject_cast<QProgressBar*>(FindControl(NumberedName(QStringLiteral("prbAin"), n), tab));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 1023);
    }
    for (const char* name : {"LabeledEdit3", "LabeledEdit4"}) {
        auto* edit = qobject_cast<QLineEdit*>(FindControl(QString::fromLatin1(name), tab));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        // The multiplier edits show "1,0", with a comma as the separator.
        EXPECT_EQ(edit->text(), QStringLiteral("1,0"));
    }
    for (const char* name : {"edAin1Mult", "edAin2Mult"}) {
        auto* edit = qobject_cast<QLineEdit*>(FindControl(QString::fromLatin1(name), tab));
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_EQ(edit->text(), QStringLiteral("1,0"));
    }
    for (const char* group : {"gbDigitalInputs", "gbAnalogInputs", "gbDigitalOutputs", "gbCounters"}) {
        QWidget* box = tab->findChild<QWidget*>(QString::fromLatin1(group));
        ASSERT_NE(box, nullptr) << group;
        EXPECT_EQ(ContainerKindOf(box), ContainerKind::GroupBox) << group;
        EXPECT_EQ(box->parentWidget(), tab) << group;
    }
    // Every indicator is found under its group and every stripe keeps its colour through a fade.
    const std::uint32_t now = 500000;
    for (const char* prefix : {"shdInPoll", "shCntPoll"}) {
        for (int n = 1; n <= 8; ++n) {
            auto* indicator =
                qobject_cast<PollIndicator*>(FindControl(NumberedName(QString::fromLatin1(prefix), n), tab));
            ASSERT_NE(indicator, nullptr) << prefix << n;
            indicator->light(now);
        }
    }
    for (int n = 1; n <= 4; ++n) {
        auto* indicator =
            qobject_cast<PollIndicator*>(FindControl(NumberedName(QStringLiteral("shaInPoll"), n), tab));
        ASSERT_NE(indicator, nullptr);
        indicator->light(now);
    }
    int stripes = 0;
    std::vector<QColor> colours;
    for (PollIndicator* shape : tab->findChildren<PollIndicator*>()) {
        // Shapes with design tag 120 are the coloured stripes; their colours are recorded before
        // the fade.
        if (shape->designTag() == 120) {
            ++stripes;
            colours.push_back(shape->brushColor());
        }
    }
    // 200 ms after lighting, the fade has put out every named indicator.
    FadeIndicators(form->PageControl1, now + 200);
    for (PollIndicator* shape : tab->findChildren<PollIndicator*>()) {
        if (shape->objectName().isEmpty()) continue;
        EXPECT_FALSE(shape->lit()) << shape->objectName().toStdString();
    }
    std::size_t i = 0;
    // findChildren returns the stripes in the same order as before, so colours[i] belongs to the
    // same shape.
    for (PollIndicator* shape : tab->findChildren<PollIndicator*>()) {
        if (shape->designTag() != 120) continue;
        EXPECT_EQ(shape->brushColor(), colours[i++]);
    }
    // Eight inputs (three of them two-coloured), four analog channels, two outputs.
    EXPECT_EQ(stripes, 8 + 3 + 4 + 2);
}

}  // namespace
