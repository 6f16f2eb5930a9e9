#pragma once
// The inputs tab built on its own, with helpers to read its controls by name.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "app/containers.h"
#include "app/find_control.h"
#include "app/poll_indicator.h"
#include "groups/inputs_tab.h"
#include "support/qt_printers.h"

class InputsTabFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        tab.setObjectName(QStringLiteral("Inputs"));
        controls = BuildInputsTab(&tab);
        tab.resize(786, 330);
        tab.show();
    }

    QWidget* Find(const QString& name) { return FindControl(name, &tab); }
    QString Text(const QString& name) {
        auto* label = qobject_cast<QLabel*>(Find(name));
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }
    int Bar(int n) {
        auto* bar = qobject_cast<QProgressBar*>(Find(NumberedName(QStringLiteral("prbAin"), n)));
        EXPECT_NE(bar, nullptr);
        return bar ? bar->value() : -1;
    }
    void SetEdit(const QString& name, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(Find(name));
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setText(text);
    }
    bool Shown(const QString& name) {
        QWidget* widget = Find(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget && !widget->isHidden();
    }
    PollIndicator* Indicator(const QString& prefix, int n) {
        return qobject_cast<PollIndicator*>(Find(NumberedName(prefix, n)));
    }

    TabSheet tab;
    InputsTabControls controls;
};
