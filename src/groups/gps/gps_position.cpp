/*
 * Splits a value in millionths of a degree into whole degrees, minutes and a five-digit fraction
 * of the minute. That split is then written either as the tab's text, with a comma, or as the map
 * query, with plus signs and a dot. MapLink joins the query to a base address and a search path.
 */
#include "groups/gps/gps_position.h"

namespace {

constexpr std::int64_t kMillion = 1000000;

QString FractionDigits(std::int64_t fraction) {
    // Zero-padded to five digits: a fraction of 1236 becomes "01236", so the minutes read 9,01236
    // and not 9,1236.
    return QStringLiteral("%1").arg(fraction, 5, 10, QLatin1Char('0'));
}

QString QueryPart(const DegreesMinutes& p) {
    return QStringLiteral("%1+%2.%3+%4")
        .arg(p.degrees)
        .arg(p.minutes)
        .arg(FractionDigits(p.fraction))
        .arg(QLatin1Char(p.hemisphere));
}

}  // namespace

DegreesMinutes ToDegreesMinutes(std::int32_t millionths, Axis axis) {
    DegreesMinutes p;
    const bool negative = millionths < 0;
    if (axis == Axis::Latitude) {
        p.hemisphere = negative ? 'S' : 'N';
    } else {
        p.hemisphere = negative ? 'W' : 'E';
    }
    const std::int64_t v = negative ? -static_cast<std::int64_t>(millionths) : millionths;
    // Worked example: 55150206 gives 55 degrees. The remainder 150206 times 60 is 9012360, which
    // gives 9 minutes and a fraction of 12360 / 10 = 1236. The division by 10 drops the sixth
    // digit without rounding.
    p.degrees = v / kMillion;
    const std::int64_t m = (v % kMillion) * 60;
    p.minutes = m / kMillion;
    p.fraction = (m % kMillion) / 10;
    return p;
}

QString CoordinateText(const DegreesMinutes& p) {
    return QStringLiteral("%1 %2,%3 %4")
        .arg(p.degrees)
        .arg(p.minutes)
        .arg(FractionDigits(p.fraction))
        .arg(QLatin1Char(p.hemisphere));
}

QString MapQueryValue(const DegreesMinutes& latitude, const DegreesMinutes& longitude) {
    return QueryPart(latitude) + QLatin1Char(',') + QueryPart(longitude);
}

QString MapLink(const QString& base, const DegreesMinutes& latitude, const DegreesMinutes& longitude) {
    // The query value is appended as it is; its '+' and ',' characters become part of the link.
    return base + QStringLiteral("/maps?f=q&source=s_q&hl=ru&geocode=&q=") +
           MapQueryValue(latitude, longitude);
}
