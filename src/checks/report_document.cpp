#include "checks/report_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace checks {
namespace {

const QString kNone = QStringLiteral("—");

QString Escaped(const QString& text) {
    return text.isEmpty() ? kNone : text.toHtmlEscaped();
}

QString VerdictColour(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return QStringLiteral("#1b7f2a");
        case Verdict::Fail:
            return QStringLiteral("#c0161b");
        case Verdict::Waiting:
            break;
    }
    return QStringLiteral("#6b6b6b");
}

QString Field(const QString& name, const QString& value) {
    return QStringLiteral("<tr><td>%1:</td><td><b>%2</b></td></tr>").arg(name, value);
}

QString PeriodText(const CheckReport& report) {
    if (!report.started) return kNone;
    return QStringLiteral("с %1 по %2")
        .arg(LocalTimeText(*report.started), LocalTimeText(report.ended.value_or(*report.started)));
}

}  // namespace

QString ReportHtml(const CheckReport& report) {
    QString html = QStringLiteral(
        "<html><body>"
        "<h2>Отчёт о проверке установки трекера</h2>"
        "<table cellspacing='0' cellpadding='2'>");
    html += Field(QStringLiteral("Номер трекера"), Escaped(report.tracker.number));
    html += Field(QStringLiteral("Прошивка"), Escaped(report.tracker.firmware));
    html += Field(QStringLiteral("Версия железа"), Escaped(report.tracker.hardware));
    html += Field(QStringLiteral("Дата и время отчёта"), LocalTimeText(report.created));
    html += Field(QStringLiteral("Проверка"), PeriodText(report));
    html += Field(QStringLiteral("Данные"),
                  report.recording.isEmpty()
                      ? QStringLiteral("с трекера")
                      : QStringLiteral("по записи %1").arg(report.recording.toHtmlEscaped()));
    html += Field(QStringLiteral("Оператор"), Escaped(report.operatorName));
    html += Field(QStringLiteral("Транспортное средство (госномер, VIN)"), Escaped(report.vehicle));
    html += Field(QStringLiteral("Шаблон"), Escaped(report.templateName));
    html += QStringLiteral(
        "</table><p></p>"
        "<table border='1' cellspacing='0' cellpadding='3' width='100%'>"
        "<tr><th>№</th><th>Проверка</th><th>Условие</th><th>Результат</th><th>Значение</th><th>Время</th></"
        "tr>");
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        const ReportLine& line = report.lines[i];
        html += QStringLiteral(
                    "<tr><td>%1</td><td>%2</td><td>%3</td><td style='white-space: nowrap'><b><font "
                    "color='%4'>%5</font></b></td>"
                    "<td>%6</td><td>%7</td></tr>")
                    .arg(i + 1)
                    .arg(Escaped(line.title), Escaped(line.requirement), VerdictColour(line.verdict),
                         VerdictText(line.verdict), Escaped(line.valueText),
                         line.time ? LocalTimeText(*line.time) : kNone);
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral("<h2>Итог: <font color='%1'>%2</font></h2>")
                .arg(VerdictColour(report.overall), VerdictText(report.overall).toUpper());
    html += QStringLiteral(
                "<p>Проверку провёл: ____________________ / %1 /</p>"
                "<p>Проверку принял: ____________________ / ____________________ /</p>")
                .arg(Escaped(report.operatorName));
    html += QStringLiteral("</body></html>");
    return html;
}

void PaintReport(const CheckReport& report, QPagedPaintDevice& device) {
    // The document sets its own 2 cm margins inside the page's: the page adds none, so the table and the
    // signatures of a common template fit one page.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSize(9);
    document.setDefaultFont(font);
    document.setHtml(ReportHtml(report));
    document.print(&device);
}

QByteArray ReportPdf(const CheckReport& report) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Orvantrix Control for WiFi"));
        writer.setTitle(QStringLiteral("Отчёт о проверке установки трекера %1").arg(report.tracker.number));
        writer.setResolution(300);
        PaintReport(report, writer);
    }
    return buffer.data();
}

}  // namespace checks
