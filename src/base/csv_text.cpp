/*
 * Spells CSV fields and numbers the same way for every file written.
 */
#include "base/csv_text.h"

#include <charconv>
#include <system_error>

QString CsvField(const QString& text) {
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote) return text;
    QString quoted = text;
    // Inner quotes are doubled, so say "hi" becomes "say ""hi""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvNumber(double value) {
    char buffer[64];
    // Shortest round-trip form, independent of locale: 0.1 gives "0.1".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // An empty field stands for a number to_chars could not write.
    if (error != std::errc()) return {};
    return QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
}
