#include "groups/number_text.h"

#include <QLocale>
#include <cmath>

namespace {

QLocale SystemLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

}  // namespace

QString RawVoltsText(std::int32_t raw, long double volts) {
    // QString::number is independent of the locale, so the point stays a point.
    return QStringLiteral("%1 (%2 В)").arg(raw).arg(QString::number(static_cast<double>(volts), 'f', 1));
}

QString GeneralFloatText(long double value) {
    double v = static_cast<double>(value);
    if (v == 0.0) v = 0.0;  // no "-0"
    return SystemLocale().toString(v, 'g', 15);
}

QString FrequencyText(std::int32_t centiHertz) {
    const long double hertz = static_cast<long double>(centiHertz) * 0.01L;
    return QStringLiteral("(%1 Hz)").arg(SystemLocale().toString(static_cast<double>(hertz), 'f', 2));
}

double ReadMultiplier(const QString& text) {
    bool ok = false;
    const double value = SystemLocale().toDouble(text.trimmed(), &ok);
    // "nan" and "inf" are words, not numbers the operator can mean.
    return ok && std::isfinite(value) ? value : 1.0;
}
