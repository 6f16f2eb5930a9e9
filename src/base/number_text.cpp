#include "base/number_text.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/phrase.h"

namespace {

QLocale SystemLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

}  // namespace

QString RawVoltsText(std::int32_t raw, long double volts) {
    // Rounded from the long double itself: going through double first moves values that lie a hair off a
    // half-tenth (0.035 x 390 = 13.6499...) onto the half and up. With GCC on x86 long double is the x87
    // 80-bit type; where it is double-sized or wider, such values can round the other way.
    // to_chars is independent of the C locale, so the point stays a point.
    char digits[128];  // the widest value a 32-bit reading gives has 28 digits
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, volts, std::chars_format::fixed, 1);
    const QString voltsText =
        error == std::errc() ? QString::fromLatin1(digits, end - digits) : QStringLiteral("?");
    return Phrase("base", "%1 (%2 В)").arg(raw).arg(voltsText);
}

QString GeneralFloatText(long double value) {
    double v = static_cast<double>(value);
    if (v == 0.0) v = 0.0;  // no "-0"
    return SystemLocale().toString(v, 'g', 15);
}

QString FrequencyText(std::int32_t centiHertz) {
    return QStringLiteral("(%1 Hz)").arg(DecimalPatternText(centiHertz, 2));
}

QString DecimalPatternText(std::int64_t units, int decimals, int integerDigits) {
    decimals = std::max(decimals, 0);
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? 0u - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    QString digits = QString::number(magnitude);
    const qsizetype width = static_cast<qsizetype>(decimals) + std::max(integerDigits, 0);
    if (digits.size() < width) digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    if (decimals > 0) digits.insert(digits.size() - decimals, SystemLocale().decimalPoint());
    if (negative) digits.prepend(QLatin1Char('-'));
    return digits;
}

double ReadMultiplier(const QString& text) {
    bool ok = false;
    const double value = SystemLocale().toDouble(text.trimmed(), &ok);
    // "nan" and "inf" are words, not numbers the operator can mean.
    return ok && std::isfinite(value) ? value : 1.0;
}
