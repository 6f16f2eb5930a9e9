#pragma once
// A control's name as a group declares it, with the kind of control that must carry it; the window's
// "names resolve" test checks every declared name against the real window.

#include <QString>
#include <vector>

enum class ControlKind {
    Label,
    Edit,
    CheckBox,
    Button,
    Bar,
    Indicator,
    Picture,
    List,
    Memo,
    Panel,
    GroupBox
};

struct ControlName {
    QString name;
    ControlKind kind;
};

using ControlNames = std::vector<ControlName>;

// Name of a numbered control: prefix followed by the 1-based index in decimal ("lblInCnt" and 3).
inline QString NumberedName(const QString& prefix, int index) {
    return prefix + QString::number(index);
}
