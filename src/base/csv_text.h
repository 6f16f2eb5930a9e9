#pragma once
// The fields of the CSV files the program writes (recordings' readings, the chart's series): one spelling
// of a field and of a number for all of them.

#include <QString>

// One field as RFC 4180 writes it: in double quotes, doubled inside, when it holds a comma, a quote or a
// line break.
QString CsvField(const QString& text);
// A number in the fewest digits that read back as the same double, with a point whatever the locale.
QString CsvNumber(double value);
