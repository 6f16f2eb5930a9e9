// Every control name a group declares is carried by exactly one control of the real window, of the class the
// name is declared with; a group's part of the display reset names only controls the group declares.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

#include "groups/all/all_groups.h"
#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_names.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_names.h"
#include "support/main_form_fixture.h"
#include "ui/containers.h"
#include "ui/poll_indicator.h"

namespace {

bool OfKind(QWidget* widget, ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return qobject_cast<QLabel*>(widget) != nullptr;
        case ControlKind::Edit:
            return qobject_cast<QLineEdit*>(widget) != nullptr;
        case ControlKind::CheckBox:
            return qobject_cast<QCheckBox*>(widget) != nullptr;
        case ControlKind::Button:
            return qobject_cast<QPushButton*>(widget) != nullptr;
        case ControlKind::Bar:
            return qobject_cast<QProgressBar*>(widget) != nullptr;
        case ControlKind::Indicator:
            return widget->metaObject() == &PollIndicator::staticMetaObject;
        case ControlKind::Picture:  // drawn by us: anything but a container or a control of another kind
            return ContainerKindOf(widget) == ContainerKind::None && !qobject_cast<QAbstractButton*>(widget);
        case ControlKind::List:
            return qobject_cast<QTreeWidget*>(widget) != nullptr;
        case ControlKind::Memo:
            return qobject_cast<QPlainTextEdit*>(widget) != nullptr;
        case ControlKind::Panel:
            return ContainerKindOf(widget) == ContainerKind::Panel;
        case ControlKind::GroupBox:
            return ContainerKindOf(widget) == ContainerKind::GroupBox;
    }
    return false;
}

using ControlNamesTest = MainFormFixture;

TEST_F(ControlNamesTest, EveryDeclaredNameIsOneControlOfItsKind) {
    TMainForm& form = Show();
    const ControlNames names = AllControlNames();
    ASSERT_FALSE(names.empty());
    QSet<QString> seen;
    for (const ControlName& control : names) {
        EXPECT_FALSE(seen.contains(control.name)) << control.name.toStdString() << " declared twice";
        seen.insert(control.name);
        const QList<QWidget*> found = form.findChildren<QWidget*>(control.name);
        ASSERT_EQ(found.size(), 1) << control.name.toStdString();
        EXPECT_TRUE(OfKind(found.first(), control.kind))
            << control.name.toStdString() << " is a " << found.first()->metaObject()->className();
    }
}

std::vector<QString> NamesIn(const DecodedView& view) {
    std::vector<QString> names;
    for (const ControlView& control : view.controls) names.push_back(control.name);
    names.insert(names.end(), view.clearedLists.begin(), view.clearedLists.end());
    names.insert(names.end(), view.lit.begin(), view.lit.end());
    return names;
}

TEST(GroupResetParts, NameOnlyTheGroupsOwnControls) {
    const struct {
        const char* group;
        DecodedView reset;
        ControlNames names;
    } groups[] = {{"inputs", InputsResetView(), inputs::Controls()},
                  {"counters", CountersResetView(), counters::Controls()}};
    for (const auto& group : groups) {
        QSet<QString> declared;
        for (const ControlName& control : group.names) declared.insert(control.name);
        for (const QString& name : NamesIn(group.reset))
            EXPECT_TRUE(declared.contains(name)) << group.group << ": " << name.toStdString();
    }
}

}  // namespace
