/*
 * Builds the inputs page inside a TabSheet and sends every view the page emits into a
 * WindowDisplay stamped by a ManualClock, so a test follows the same path as the window. The
 * lookup helpers find controls by object name under the tab. A missing control or one of the wrong
 * type records a failure and returns a neutral value, so the test goes on. ShowInputsReply and
 * ShowCountersReply decode a raw reply and hand the view to that same display; the counters
 * variant also carries the running totals forward. The clock and tab are declared before display
 * because members are built in declaration order and display is constructed from both.
 */
#pragma once
// The inputs tab built on its own, with helpers to read its controls by name.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <string_view>

#include "app/inputs_page.h"
#include "groups/counters/counters_decoder.h"
#include "groups/inputs/inputs_decoder.h"
#include "support/qt_printers.h"
#include "support/test_clocks.h"
#include "ui/containers.h"
#include "ui/find_control.h"
#include "ui/poll_indicator.h"
#include "ui/view_applier.h"

class InputsTabFixture : public ::testing::Test {
  protected:
    // The object name is set before the page is built, and the tab is resized and shown so its
    // child widgets get real geometry and visibility.
    void SetUp() override {
        tab.setObjectName(QStringLiteral("Inputs"));
        // The callback captures this, so views produced by the page's own controls, such as the
        // calibrate button, reach the same display the tests inspect.
        calibrate = BuildInputsPage(&tab, [this](const DecodedView& view) { display.Show(view); });
        tab.resize(786, 330);
        tab.show();
    }

    QWidget* Find(const QString& name) { return FindControl(name, &tab); }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. On a miss it returns an empty string.
    QString Text(const QString& name) {
        auto* label = qobject_cast<QLabel*>(Find(name));
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }
    // Reads the progress bar named prbAin with number n, returning -1 when it is missing or not a
    // progress bar.
    int Bar(int n) {
        auto* bar = qobject_cast<QProgressBar*>(Find(NumberedName(QStringLiteral("prbAin"), n)));
        EXPECT_NE(bar, nullptr);
        return bar ? bar->value() : -1;
    }
    // Being void, this helper can ASSERT and stop before dereferencing a null edit.
    void SetEdit(const QString& name, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(Find(name));
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setText(text);
    }
    // isHidden reports the widget's own hidden state toward its parent, not whether an ancestor is
    // hidden.
    bool Shown(const QString& name) {
        QWidget* widget = Find(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget && !widget->isHidden();
    }
    // Unlike the other helpers, this returns nullptr without recording a failure, so the caller
    // decides whether a missing indicator matters.
    PollIndicator* Indicator(const QString& prefix, int n) {
        return qobject_cast<PollIndicator*>(Find(NumberedName(prefix, n)));
    }

    // A reply shown the way the window's display routines show it.
    void ShowInputsReply(std::string_view reply, std::uint8_t hardwareVersion) {
        display.Show(InputsView(reply, hardwareVersion, display.screen()));
    }
    // The totals are taken by reference and overwritten with the decoded sums, so the next call
    // adds onto them.
    void ShowCountersReply(std::string_view reply, CounterTotals& totals) {
        CountersDecoded decoded = DecodeCounters(reply, totals);
        totals = decoded.totals;
        display.Show(decoded.view);
    }

    ManualClock clock{50000};  // stamps the lit indicators
    TabSheet tab;
    WindowDisplay display{&tab, clock};
    QPushButton* calibrate = nullptr;
};
