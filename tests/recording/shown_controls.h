#pragma once
// What the window's named controls show, for comparing a playback with the live window.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <map>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "groups/all/all_groups.h"

// The texts of labels and edits, the boxes' states, the bars' values and the memos' texts, by name.
inline std::map<QString, QString> ShownControls(TMainForm& form) {
    std::map<QString, QString> shown;
    for (const ControlName& control : AllControlNames()) {
        QWidget* widget = form.FindControl(control.name);
        if (auto* label = qobject_cast<QLabel*>(widget))
            shown[control.name] = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            shown[control.name] = edit->text();
        else if (auto* box = qobject_cast<QCheckBox*>(widget))
            shown[control.name] = QString::number(int(box->checkState()));
        else if (auto* bar = qobject_cast<QProgressBar*>(widget))
            shown[control.name] = QString::number(bar->value());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            shown[control.name] = memo->toPlainText();
    }
    return shown;
}

// The controls whose text differs from what live showed, each with both texts.
inline std::vector<std::string> ChangedControls(const std::map<QString, QString>& live,
                                                const std::map<QString, QString>& now) {
    std::vector<std::string> changed;
    for (const auto& [name, text] : live) {
        const auto it = now.find(name);
        const QString shown = it == now.end() ? QStringLiteral("<none>") : it->second;
        if (shown != text)
            changed.push_back(name.toStdString() + ": live \"" + text.toStdString() + "\", played \"" +
                              shown.toStdString() + "\"");
    }
    return changed;
}
