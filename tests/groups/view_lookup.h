/*
 * Finds one control of a decoded view by name, then reads a single attribute of it. Every accessor
 * goes through ControlOf and gives nullopt both when no control has that name and when the view
 * left that attribute unset, so a test cannot tell those two cases apart.
 */
#pragma once
// Reading a decoded view in tests: what it sets on one control.

#include <QString>
#include <algorithm>
#include <optional>

#include "base/decoded_view.h"

// Linear search that stops at the first match, so later controls with the same name are never
// seen. The pointer points into view.controls and stays valid only while that vector is unchanged.
inline const ControlView* ControlOf(const DecodedView& view, const QString& name) {
    const auto it = std::find_if(view.controls.begin(), view.controls.end(),
                                 [&](const ControlView& control) { return control.name == name; });
    return it == view.controls.end() ? nullptr : &*it;
}

inline std::optional<QString> TextOf(const DecodedView& view, const QString& name) {
    const ControlView* control = ControlOf(view, name);
    return control ? control->text : std::nullopt;
}

inline std::optional<int> BarOf(const DecodedView& view, const QString& name) {
    const ControlView* control = ControlOf(view, name);
    return control ? control->bar : std::nullopt;
}

inline std::optional<TextColour> ColourOf(const DecodedView& view, const QString& name) {
    const ControlView* control = ControlOf(view, name);
    return control ? control->colour : std::nullopt;
}
