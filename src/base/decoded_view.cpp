/*
 * Builds a DecodedView. Every control setter goes through Control(), which finds the control's
 * entry or appends one, and each setter returns the view so that calls can be chained. Append
 * merges one view into another.
 */
#include "base/decoded_view.h"

#include <cmath>

// Linear search by name. A returned reference lasts only until a new control is appended, since
// push_back may move the vector's storage.
ControlView& DecodedView::Control(const QString& name) {
    for (ControlView& control : controls) {
        if (control.name == name) return control;
    }
    controls.push_back(ControlView{name, {}, {}, {}, {}, {}, {}, {}});
    return controls.back();
}

DecodedView& DecodedView::Text(const QString& name, const QString& text) {
    Control(name).text = text;
    return *this;
}

DecodedView& DecodedView::Colour(const QString& name, TextColour colour) {
    Control(name).colour = colour;
    return *this;
}

DecodedView& DecodedView::Bar(const QString& name, int position) {
    Control(name).bar = position;
    return *this;
}

DecodedView& DecodedView::Visible(const QString& name, bool visible) {
    Control(name).visible = visible;
    return *this;
}

DecodedView& DecodedView::Enabled(const QString& name, bool enabled) {
    Control(name).enabled = enabled;
    return *this;
}

DecodedView& DecodedView::Check(const QString& name, CheckState state) {
    Control(name).check = state;
    return *this;
}

// A key already present is overwritten in place, keeping its first position.
DecodedView& DecodedView::Property(const QString& name, const QString& key, const QString& value) {
    auto& properties = Control(name).properties;
    for (auto& [k, v] : properties) {
        if (k == key) {
            v = value;
            return *this;
        }
    }
    properties.emplace_back(key, value);
    return *this;
}

DecodedView& DecodedView::Light(const QString& name) {
    // Duplicates are kept: lighting a name twice lists it twice.
    lit.push_back(name);
    return *this;
}

Reading& DecodedView::Read(const ReadingDecl& decl, std::optional<double> value, const QString& shown) {
    return Read(decl, 0, value, shown);
}

Reading& DecodedView::Read(const ReadingDecl& decl, std::uint32_t instance, std::optional<double> value,
                           const QString& shown) {
    // A number beyond what a double holds (a huge multiplier typed by the operator) is no value for a chart.
    if (value && !std::isfinite(*value)) value.reset();
    // Stores a pointer to decl, so decl must outlive this reading.
    readings.push_back(Reading{&decl, instance, value, shown, {}, {}});
    return readings.back();
}

void DecodedView::Append(const DecodedView& other) {
    for (const ControlView& control : other.controls) {
        // Fields set in other overwrite this view's fields, and fields left unset keep this view's
        // values. Properties go through Property(), so a repeated key replaces the old value.
        ControlView& mine = Control(control.name);
        if (control.text) mine.text = control.text;
        if (control.colour) mine.colour = control.colour;
        if (control.bar) mine.bar = control.bar;
        if (control.visible) mine.visible = control.visible;
        if (control.enabled) mine.enabled = control.enabled;
        if (control.check) mine.check = control.check;
        for (const auto& [key, value] : control.properties) Property(control.name, key, value);
    }
    // Lists are concatenated, other's entries after this view's, keeping their order.
    clearedLists.insert(clearedLists.end(), other.clearedLists.begin(), other.clearedLists.end());
    rows.insert(rows.end(), other.rows.begin(), other.rows.end());
    sorts.insert(sorts.end(), other.sorts.begin(), other.sorts.end());
    memoLines.insert(memoLines.end(), other.memoLines.begin(), other.memoLines.end());
    paintedRed.insert(paintedRed.end(), other.paintedRed.begin(), other.paintedRed.end());
    lit.insert(lit.end(), other.lit.begin(), other.lit.end());
    readings.insert(readings.end(), other.readings.begin(), other.readings.end());
}

// A control entry counts even if none of its fields is set.
bool DecodedView::Empty() const {
    return controls.empty() && clearedLists.empty() && rows.empty() && sorts.empty() && memoLines.empty() &&
           paintedRed.empty() && lit.empty() && readings.empty();
}
