/*
 * Turns the raw strings of the trend section into TrendSettings and formats the window and series
 * back for saving. Each value is read on its own, and one that does not read leaves its default.
 * Window is stored top first, which is the reverse of QRect's x,y order, so parsing swaps the
 * first two numbers and FormatTrendWindow writes them back the same way.
 */
#include "trends/trend_settings.h"

#include <QRegularExpression>
#include <algorithm>

#include "groups/can/can_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/lls/lls_readings.h"

namespace {

constexpr int kSizeLimit = 100000;

// A key as the readings declare them: ASCII letters, digits, dots and underscores.
bool IsKey(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.]{1,100}$"));
    return pattern.match(text).hasMatch();
}

std::optional<int> Number(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

bool IsTrendMinutes(int minutes) {
    return std::find(std::begin(kTrendMinutes), std::end(kTrendMinutes), minutes) != std::end(kTrendMinutes);
}

TrendSettings ParseTrendSettings(const std::optional<QString>& window, const std::optional<QString>& open,
                                 const std::optional<QString>& series,
                                 const std::optional<QString>& minutes) {
    TrendSettings settings;
    // Any key at all sets present, even one whose value fails to read.
    settings.present = window || open || series || minutes;
    if (window) {
        const QStringList parts = window->split(QLatin1Char(','));
        std::optional<int> n[4];
        if (parts.size() == 4) {
            for (int i = 0; i < 4; ++i) n[i] = Number(parts[i]);
        }
        const bool read =
            std::all_of(std::begin(n), std::end(n), [](const auto& v) { return v.has_value(); });
        // All four numbers must read, both sizes must be 1 to kSizeLimit and the position within
        // plus or minus kSizeLimit; otherwise window stays empty. For example, 10,20,800,600 gives
        // x 20, y 10, 800 by 600.
        if (read && *n[2] > 0 && *n[3] > 0 && *n[2] <= kSizeLimit && *n[3] <= kSizeLimit &&
            std::abs(*n[0]) <= kSizeLimit && std::abs(*n[1]) <= kSizeLimit)
            settings.window = QRect(*n[1], *n[0], *n[2], *n[3]);
    }
    // Any whole number other than zero turns Open on. Text that does not read counts as off.
    settings.open = open && Number(*open).value_or(0) != 0;
    if (series) {
        QStringList keys;
        for (const QString& part : series->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString key = part.trimmed();
            // Keys stay in saved order. Duplicates and malformed keys are dropped, and at most
            // kTrendSeriesLimit are kept. A Series value with no valid key gives an empty list,
            // not an absent one.
            if (IsKey(key) && !keys.contains(key) && keys.size() < kTrendSeriesLimit) keys << key;
        }
        settings.series = keys;
    }
    if (minutes) {
        const std::optional<int> value = Number(*minutes);
        // A minutes value that is not one of kTrendMinutes leaves the default.
        if (value && IsTrendMinutes(*value)) settings.minutes = *value;
    }
    return settings;
}

QString FormatTrendWindow(const QRect& window) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(window.top())
        .arg(window.left())
        .arg(window.width())
        .arg(window.height());
}

QString FormatTrendSeries(const QStringList& keys) {
    return keys.join(QLatin1Char(','));
}

QStringList DefaultTrendSeries() {
    return {inputs::Readings().supplyVolts.Key(), lls::Readings().level.Key(1),
            can::Readings().engineSpeed.Key()};
}
