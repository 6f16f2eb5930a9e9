#pragma once
// A report on disk: the PDF and the JSON beside it, both readable by everyone and written in one piece.

#include <QString>

#include "checks/check_report.h"

namespace checks {

struct ReportPaths {
    QString pdf;
    QString json;
};

// The pair for a file name the user chose: "x.pdf" (or "x") gives "x.pdf" and "x.json".
ReportPaths ReportPathsFor(const QString& chosen);
// A PDF or JSON of the pair is there already.
bool ReportExists(const ReportPaths& paths);

// Writes both files over whatever is there (the user agreed); the problem in words, or empty.
QString WriteReport(const CheckReport& report, const ReportPaths& paths);
// Writes both files under dir as base (then base_2, base_3 ... while a name is taken), never replacing a
// file; paths tells where they went. The problem in words, or empty.
QString WriteNewReport(const CheckReport& report, const QString& dir, const QString& base,
                       ReportPaths* paths);

}  // namespace checks
