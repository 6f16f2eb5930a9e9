#pragma once
// What the chart shows as a CSV file (RFC 4180, UTF-8, a point for the decimals): a header naming each
// column and its unit in the language in use, then one row per moment any series has a sample, its local time
// with the offset from UTC, and each series' value at that moment (empty where it has none, or a gap).

#include <QByteArray>
#include <vector>

#include "base/readings.h"

class TrendSeries;

QByteArray TrendCsv(const std::vector<const TrendSeries*>& series, ReadingTime start, ReadingTime end);
