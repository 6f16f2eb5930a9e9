#pragma once
// Reading the readings of a decoded view in tests.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "base/decoded_view.h"
#include "view_lookup.h"

// The last reading of the view under key ("lls.3.level"), or nullptr.
inline const Reading* ReadingOf(const DecodedView& view, const QString& key) {
    const Reading* found = nullptr;
    for (const Reading& reading : view.readings) {
        if (reading.Key() == key) found = &reading;
    }
    return found;
}
// A reading points into its view: the view must outlive it.
const Reading* ReadingOf(DecodedView&& view, const QString& key) = delete;

// A reading the view must carry: its value (none: not available) and the unit its declaration gives.
inline void ExpectReading(const DecodedView& view, const QString& key, std::optional<double> value,
                          const QString& unit) {
    const Reading* reading = ReadingOf(view, key);
    ASSERT_NE(reading, nullptr) << key.toStdString() << " is not among the readings";
    EXPECT_EQ(reading->decl->unit, unit) << key.toStdString();
    if (value) {
        ASSERT_TRUE(reading->value.has_value()) << key.toStdString() << " has no value";
        EXPECT_NEAR(*reading->value, *value, 1e-9 * std::max(1.0, std::abs(*value))) << key.toStdString();
    } else {
        EXPECT_FALSE(reading->value.has_value()) << key.toStdString() << " = " << reading->value.value_or(0);
    }
}

// Every reading carries the text its control shows in the same view, where the view sets that control's
// text: the number and the text come from one computation.
inline void ExpectReadingsShowTheirControlsText(const DecodedView& view) {
    for (const Reading& reading : view.readings) {
        const std::optional<QString> text = TextOf(view, reading.decl->Control(reading.instance));
        if (text) {
            EXPECT_EQ(reading.shown, *text) << reading.Key().toStdString();
        }
    }
}
