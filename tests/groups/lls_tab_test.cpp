// The "RS485/LLS" tab built on its own: its controls, what a reply shows there, the double-clicks.
#include "groups/lls/lls_tab.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <string>

#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_names.h"
#include "support/double_click_spots.h"
#include "support/qt_printers.h"
#include "support/test_clocks.h"
#include "ui/containers.h"
#include "ui/find_control.h"
#include "ui/poll_indicator.h"
#include "ui/view_applier.h"

namespace {

// The LLS tab is built alone inside a TabSheet named LLSSensors, and its emitted views are routed
// into a display stamped by the manual clock.
class LlsTab : public ::testing::Test {
  protected:
    void SetUp() override {
        tab.setObjectName(QStringLiteral("LLSSensors"));
        BuildLlsTab(&tab, [this](const DecodedView& view) { display.Show(view); });
        tab.resize(786, 330);
        tab.show();
    }

    QWidget* Find(const QString& name) { return FindControl(name, &tab); }
    QString Text(const QString& name) {
        auto* label = qobject_cast<QLabel*>(Find(name));
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }
    // Returns nullptr without a failure when the bar is missing, so a caller that dereferences it
    // must check first.
    QProgressBar* Bar(int n) { return qobject_cast<QProgressBar*>(Find(lls::Bar(n))); }
    void ShowReply(const std::string& reply) { display.Show(DecodeLls(reply)); }

    // Sensor n at level 100 * n and n degrees.
    static std::string Reply() {
        std::string text = "LLS_STATE:";
        for (int n = 1; n <= 8; ++n)
            text += std::to_string(100 * n) + "," + std::to_string(n) + (n < 8 ? "," : ";");
        return text;
    }

    ManualClock clock{50000};
    TabSheet tab;
    WindowDisplay display{&tab, clock};
};

// Checks each sensor's initial state: the address edit shows n, holds at most 3 characters and is
// enabled, and the bar is vertical from 0 to 4096. All five of the sensor's controls must sit
// inside its own panel.
TEST_F(LlsTab, EverySensorHasItsNamedControls) {
    QWidget* group = tab.findChild<QWidget*>(lls::kGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ContainerKindOf(group), ContainerKind::GroupBox);
    for (int n = 1; n <= 8; ++n) {
        auto* edit = qobject_cast<QLineEdit*>(Find(lls::Address(n)));
        ASSERT_NE(edit, nullptr) << n;
        EXPECT_EQ(edit->text(), QString::number(n));
        EXPECT_EQ(edit->maxLength(), 3);
        EXPECT_TRUE(edit->isEnabled());
        QProgressBar* bar = Bar(n);
        ASSERT_NE(bar, nullptr) << n;
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 4096);
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        QWidget* panel = tab.findChild<QWidget*>(lls::SensorPanel(n));
        ASSERT_NE(panel, nullptr) << n;
        EXPECT_EQ(ContainerKindOf(panel), ContainerKind::Panel);
        for (const QString& name :
             {lls::Temperature(n), lls::Level(n), lls::Indicator(n), lls::Bar(n), lls::Address(n)})
            EXPECT_TRUE(panel->isAncestorOf(Find(name))) << name.toStdString();
        EXPECT_NE(qobject_cast<PollIndicator*>(FindControl(lls::Indicator(n), group)), nullptr);
    }
    // Side by side, sensor 1 leftmost.
    for (int n = 2; n <= 8; ++n) {
        const auto x = [&](int i) {
            return tab.findChild<QWidget*>(lls::SensorPanel(i))->mapTo(&tab, QPoint()).x();
        };
        EXPECT_LT(x(n - 1), x(n));
    }
}

TEST_F(LlsTab, ReplyShowsLevelsTemperaturesAndBars) {
    ShowReply(Reply());
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Text(lls::Level(n)), QString::number(100 * n));
        EXPECT_EQ(Text(lls::Temperature(n)), QStringLiteral("%1 °").arg(n));
        EXPECT_EQ(Bar(n)->value(), 100 * n);
        auto* indicator = qobject_cast<PollIndicator*>(Find(lls::Indicator(n)));
        EXPECT_TRUE(indicator->lit());
        // Every indicator is lit and carries the clock's 50000 as its stamp.
        EXPECT_EQ(indicator->stamp(), 50000u);
    }
}

// The second reply has no semicolon but still converts sixteen numbers. Sensor 3's bar keeps the
// 300 from the first reply. The 5000 shows as text, but the bar stands at its maximum of 4096.
TEST_F(LlsTab, NegativeLevelLeavesItsBarAndFiveThousandStandsItAtFull) {
    ShowReply(Reply());
    ShowReply("LLS_STATE:5000,1,200,2,-1,3,400,4,500,5,600,6,700,7,800,8");
    EXPECT_EQ(Text(lls::Level(3)), QStringLiteral("-1"));
    EXPECT_EQ(Bar(3)->value(), 300) << "where the previous reply put it";
    EXPECT_EQ(Text(lls::Level(1)), QStringLiteral("5000"));
    EXPECT_EQ(Bar(1)->value(), 4096);
}

// The clock moves to 60000 before the short reply, so the new stamps prove the indicators were lit
// again while the values stayed as they were.
TEST_F(LlsTab, FifteenNumbersChangeNothingButLightTheIndicators) {
    ShowReply(Reply());
    clock.Set(60000);
    ShowReply("LLS_STATE:9,9,9,9,9,9,9,9,9,9,9,9,9,9,9;        ");
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Text(lls::Level(n)), QString::number(100 * n));
        EXPECT_EQ(Bar(n)->value(), 100 * n);
        EXPECT_EQ(qobject_cast<PollIndicator*>(Find(lls::Indicator(n)))->stamp(), 60000u);
    }
}

// Parametrised over sensor numbers; Range(1, 9) excludes 9, giving sensors 1 to 8.
class LlsDblClick : public LlsTab, public ::testing::WithParamInterface<int> {};

// The inner panel, the title, both captions and both values of a sensor blank that sensor only.
TEST_P(LlsDblClick, BoundToThePanelAndItsFiveLabels) {
    // The targets are the panel plus its direct child labels except the address caption. Six are
    // expected: the panel and five labels.
    const int sensor = GetParam();
    QWidget* panel = tab.findChild<QWidget*>(lls::SensorPanel(sensor));
    ASSERT_NE(panel, nullptr);
    std::vector<QWidget*> targets = {panel};
    for (QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text() != QStringLiteral("Адрес")) targets.push_back(label);
    }
    ASSERT_EQ(targets.size(), 6u);
    for (QWidget* target : targets) {
        // The reply is shown again before each double-click to restore values the previous target
        // blanked. The panel is clicked at a free spot so the click lands on the panel and not on
        // a child.
        ShowReply(Reply());
        QTest::mouseDClick(target, Qt::LeftButton, {}, target == panel ? FreeSpot(panel) : QPoint(2, 2));
        for (int n = 1; n <= 8; ++n) {
            const bool blanked = n == sensor;
            EXPECT_EQ(Text(lls::Level(n)), blanked ? QStringLiteral("-") : QString::number(100 * n))
                << "sensor " << n << " after " << target->objectName().toStdString();
            EXPECT_EQ(Text(lls::Temperature(n)),
                      blanked ? QStringLiteral("-- °") : QStringLiteral("%1 °").arg(n));
            EXPECT_EQ(Bar(n)->value(), blanked ? 0 : 100 * n);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sensors, LlsDblClick, ::testing::Range(1, 9));

// The address caption, the address edit, the bar and the indicator have no double-click of their own: one
// there leaves every sensor as it was.
TEST_P(LlsDblClick, UnboundControlsBlankNothing) {
    const int sensor = GetParam();
    QWidget* panel = tab.findChild<QWidget*>(lls::SensorPanel(sensor));
    ASSERT_NE(panel, nullptr);
    QLabel* addressCaption = nullptr;
    for (QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text() == QStringLiteral("Адрес")) addressCaption = label;
    }
    ASSERT_NE(addressCaption, nullptr);
    ShowReply(Reply());
    for (QWidget* target : {static_cast<QWidget*>(addressCaption), Find(lls::Address(sensor)),
                            static_cast<QWidget*>(Bar(sensor)), Find(lls::Indicator(sensor))}) {
        ASSERT_NE(target, nullptr);
        DoubleClickMiddle(target);
        EXPECT_EQ(Text(lls::Level(sensor)), QString::number(100 * sensor))
            << target->objectName().toStdString();
        EXPECT_EQ(Text(lls::Temperature(sensor)), QStringLiteral("%1 °").arg(sensor));
        EXPECT_EQ(Bar(sensor)->value(), 100 * sensor);
    }
}

// Panel24 is found by name, and the level caption is looked up by its text among all descendants;
// the blank must hit sensor 7 while sensor 6 keeps 600.
TEST_F(LlsTab, LevelCaptionOfSensorSevenBlanksSensorSeven) {
    ShowReply(Reply());
    QWidget* panel = tab.findChild<QWidget*>(QStringLiteral("Panel24"));
    ASSERT_NE(panel, nullptr);
    QLabel* caption = nullptr;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Уровень")) caption = label;
    }
    ASSERT_NE(caption, nullptr);
    QTest::mouseDClick(caption, Qt::LeftButton);
    EXPECT_EQ(Text(QStringLiteral("lblLLSLevel7")), QStringLiteral("-"));
    EXPECT_EQ(Text(QStringLiteral("lblLLSLevel6")), QStringLiteral("600"));
}

}  // namespace
