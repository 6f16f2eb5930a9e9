#pragma once
// Texts of the numbers on the inputs tab. Two conventions meet here: printf-style texts always use a point,
// while the float patterns and the numbers typed into edits use the system's decimal separator (QLocale()).

#include <QString>
#include <cstdint>

// "%d (%.1f В)": raw reading and volts, one decimal, always a point.
QString RawVoltsText(std::int32_t raw, long double volts);

// A float the way the toolkit prints one by default: up to 15 significant digits, no trailing zeros,
// the system's separator, no digit grouping ("12,5", "3").
QString GeneralFloatText(long double value);

// "(0.00 Hz)" of a frequency given in hundredths of a hertz, with the system's separator ("(12,34 Hz)").
QString FrequencyText(std::int32_t centiHertz);

// A float pattern such as "0.00" or "00.0" for a value given exactly in units of 10^-decimals (52 units with
// one decimal is 5.2): at least integerDigits digits before the separator, exactly decimals after it, the
// system's separator ("05,2" for "00.0"). Exact: the value never passes through a binary fraction.
QString DecimalPatternText(std::int64_t units, int decimals, int integerDigits = 1);

// A multiplier typed by the operator, read with the system's separator; 1 when the text is no number.
double ReadMultiplier(const QString& text);
