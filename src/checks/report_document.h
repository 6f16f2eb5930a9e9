#pragma once
// The report as a document: an A4 page or two with the tracker, the vehicle, the operator, every rule with
// its verdict, value and time, the overall verdict and room for signatures. The same document goes to a
// PDF file and to a printer.

#include <QByteArray>
#include <QString>

#include "checks/check_report.h"

class QPagedPaintDevice;

namespace checks {

QString ReportHtml(const CheckReport& report);
// Lays the document out on device's pages and paints it there (a PDF writer or a printer).
void PaintReport(const CheckReport& report, QPagedPaintDevice& device);
// The report as a PDF file's bytes.
QByteArray ReportPdf(const CheckReport& report);

}  // namespace checks
