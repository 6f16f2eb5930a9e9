// Every control name the groups declare is one control on the real window, of the class its kind means; a
// group's part of the display reset names only controls the group declares; every declared reading is shown
// by a declared control on the tab it names.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

#include "groups/all/all_groups.h"
#include "groups/can/can_decoder.h"
#include "groups/can/can_names.h"
#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_names.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_names.h"
#include "groups/lls/lls_decoder.h"
#include "groups/lls/lls_names.h"
#include "groups/onewire/onewire_decoder.h"
#include "groups/onewire/onewire_names.h"
#include "support/main_form_fixture.h"
#include "ui/containers.h"
#include "ui/poll_indicator.h"

namespace {

// qobject_cast also accepts subclasses, so a widget derived from the expected class passes. The
// final `return false` covers a value outside the enumerators listed.
bool IsOfKind(QWidget* widget, ControlKind kind) {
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
            return qobject_cast<PollIndicator*>(widget) != nullptr;
        case ControlKind::Picture: {
            // A label showing a picture, or a shape that paints itself.
            if (auto* label = qobject_cast<QLabel*>(widget)) return !label->pixmap().isNull();
            // Of all the kinds, this one is checked most loosely: any widget that is neither a
            // container nor a push button is taken for a self-painting shape.
            return ContainerKindOf(widget) == ContainerKind::None && !qobject_cast<QPushButton*>(widget);
        }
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

// Panels and group boxes are the only kinds exempt from the FindControl comparison in the first
// test.
bool IsContainer(ControlKind kind) {
    return kind == ControlKind::Panel || kind == ControlKind::GroupBox;
}

using ControlNamesOnWindow = MainFormFixture;

// `seen` collects names across every group, so the same name declared by two groups also fails.
TEST_F(ControlNamesOnWindow, EachDeclaredNameIsOneControlOfItsKind) {
    TMainForm& form = Show();
    QSet<QString> seen;
    for (const ControlName& declared : AllControlNames()) {
        const std::string name = declared.name.toStdString();
        EXPECT_FALSE(seen.contains(declared.name)) << name << " is declared twice";
        seen.insert(declared.name);
        // findChildren searches recursively under PageControl1, so the name must occur exactly
        // once across all tabs together.
        const auto all = form.PageControl1->findChildren<QWidget*>(declared.name);
        if (all.size() != 1) {
            ADD_FAILURE() << name << " is on the window " << all.size() << " times";
            // Skips the kind check, which would read `all[0]` when the name was not found at all.
            continue;
        }
        EXPECT_TRUE(IsOfKind(all[0], declared.kind)) << name << " is a " << all[0]->metaObject()->className();
        // Containers are searched, never returned; everything else is reachable by name from the tabs.
        if (!IsContainer(declared.kind)) {
            // FindControl must return the very widget the direct search found, not merely some
            // widget of the same name.
            EXPECT_EQ(form.FindControl(declared.name), all[0]) << name;
        }
    }
}

TEST_F(ControlNamesOnWindow, EachDeclaredReadingIsShownByADeclaredControlOnItsTab) {
    TMainForm& form = Show();
    QSet<QString> declared;
    for (const ControlName& control : AllControlNames()) declared.insert(control.name);
    for (const ReadingTab& tab : AllReadings()) {
        // findChild also finds nested widgets, so indexOf is what confirms the match is a tab page
        // of PageControl1 itself.
        auto* sheet = form.PageControl1->findChild<QWidget*>(tab.tab);
        ASSERT_NE(sheet, nullptr) << tab.tab.toStdString();
        ASSERT_GE(form.PageControl1->indexOf(sheet), 0) << tab.tab.toStdString() << " is no tab";
        for (const ReadingDecl* reading : tab.readings) {
            // A numbered reading expands into `count` controls numbered from 1; for example, count
            // 3 checks Control(1), Control(2) and Control(3). Any other reading is checked once,
            // with n = 1.
            const int count = reading->Numbered() ? reading->count : 1;
            for (int n = 1; n <= count; ++n) {
                const QString control = reading->Control(static_cast<std::uint32_t>(n));
                const std::string what = reading->Key(static_cast<std::uint32_t>(n)).toStdString() + " in " +
                                         control.toStdString();
                EXPECT_TRUE(declared.contains(control)) << what;
                // The search is limited to this sheet, so a control placed on a different tab
                // fails even though it is declared.
                EXPECT_EQ(sheet->findChildren<QWidget*>(control).size(), 1) << what;
            }
        }
    }
}

// Every name a reset view touches: its controls, then the lists it clears, then the names in
// `lit`, in that order, with duplicates kept.
std::vector<QString> NamesIn(const DecodedView& view) {
    std::vector<QString> names;
    for (const ControlView& control : view.controls) names.push_back(control.name);
    names.insert(names.end(), view.clearedLists.begin(), view.clearedLists.end());
    names.insert(names.end(), view.lit.begin(), view.lit.end());
    return names;
}

// Each reset view is checked only against its own group's declarations, so naming a control
// declared by another group still fails.
TEST(GroupResetParts, NameOnlyTheGroupsOwnControls) {
    const struct {
        const char* group;
        DecodedView reset;
        ControlNames names;
    } groups[] = {{"inputs", InputsResetView(), inputs::Controls()},
                  {"counters", CountersResetView(), counters::Controls()},
                  {"lls", LlsResetView(), lls::Controls()},
                  {"onewire", OneWireResetView(), onewire::Controls()},
                  {"can", CanResetView(), can::Controls()}};
    for (const auto& group : groups) {
        QSet<QString> declared;
        for (const ControlName& control : group.names) declared.insert(control.name);
        for (const QString& name : NamesIn(group.reset))
            EXPECT_TRUE(declared.contains(name)) << group.group << ": " << name.toStdString();
    }
}

}  // namespace
