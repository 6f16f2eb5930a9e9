/*
 * Builds the check report as HTML and paints it onto paged devices. ReportHtml makes a header
 * table (tracker, period, data source, operator, vehicle, template), one row per report line with
 * a coloured verdict, the overall verdict and two signature lines. PaintReport loads that HTML
 * into a QTextDocument at 9 pt and prints it onto an A4 portrait page. ReportPdf runs PaintReport
 * through a 300 dpi QPdfWriter that writes into memory and returns the bytes.
 */
#include "checks/report_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "base/phrase.h"

// Every word for people is put into the language in use as the document is made: the report reads in the
// language the program shows when it is saved or printed.
namespace checks {
namespace {

// Stands for any empty value, and for the period of a report with no start time.
const QString kNone = QStringLiteral("—");

// Escapes text for HTML. An empty text becomes kNone, which goes in as it is because it holds no
// markup.
QString Escaped(const QString& text) {
    return text.isEmpty() ? kNone : text.toHtmlEscaped();
}

// A text of the report's data in words: a built-in title or a reading's name translated, the user's own as
// it stands.
QString Words(const QString& text) {
    // Translation comes before escaping, so the translated text is what gets escaped. An empty
    // text still gives kNone.
    return Escaped(Translated(text));
}

// Green for Pass, red for Fail. Waiting leaves the switch and shares the grey fallback.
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

// The name is translated and escaped here. The value goes in as given, so it must already be HTML,
// as Escaped, PeriodText and SourceOfData return.
QString Field(const QString& name, const QString& value) {
    return QStringLiteral("<tr><td>%1:</td><td><b>%2</b></td></tr>")
        .arg(Translated(name).toHtmlEscaped(), value);
}

// With no start time the period is kNone. With no end time the start stands for both ends, so a
// check that started and never ended reads from its start to its start.
QString PeriodText(const CheckReport& report) {
    if (!report.started) return kNone;
    return Translated(Phrase("checks", "с %1 по %2"))
        .arg(LocalTimeText(*report.started), LocalTimeText(report.ended.value_or(*report.started)));
}

// An empty recording name means the data came from the tracker. The phrase is escaped first, which
// leaves its %1 marker intact, and arg then inserts the separately escaped recording name.
QString SourceOfData(const CheckReport& report) {
    if (report.recording.isEmpty()) return Translated(Phrase("checks", "с трекера")).toHtmlEscaped();
    return Translated(Phrase("checks", "по записи %1")).toHtmlEscaped().arg(report.recording.toHtmlEscaped());
}

// The six column headings, in the order ReportHtml fills each row's cells.
QString HeaderCells() {
    QString cells;
    for (const QString& header :
         {Phrase("checks", "№"), Phrase("checks", "Проверка"), Phrase("checks", "Условие"),
          Phrase("checks", "Результат"), Phrase("checks", "Значение"), Phrase("checks", "Время")})
        cells += QStringLiteral("<th>%1</th>").arg(Translated(header).toHtmlEscaped());
    return cells;
}

}  // namespace

// Header fields first, then the rule table, the overall verdict and the signatures. Every field
// value is escaped or built from escaped parts before Field adds it.
QString ReportHtml(const CheckReport& report) {
    QString html =
        QStringLiteral("<html><body><h2>%1</h2><table cellspacing='0' cellpadding='2'>")
            .arg(Translated(Phrase("checks", "Отчёт о проверке установки трекера")).toHtmlEscaped());
    html += Field(Phrase("checks", "Номер трекера"), Escaped(report.tracker.number));
    html += Field(Phrase("checks", "Прошивка"), Escaped(report.tracker.firmware));
    html += Field(Phrase("checks", "Версия железа"), Escaped(report.tracker.hardware));
    html += Field(Phrase("checks", "Дата и время отчёта"), LocalTimeText(report.created));
    html += Field(Phrase("checks", "Проверка"), PeriodText(report));
    html += Field(Phrase("checks", "Данные"), SourceOfData(report));
    html += Field(Phrase("checks", "Оператор"), Escaped(report.operatorName));
    html += Field(Phrase("checks", "Транспортное средство (госномер, VIN)"), Escaped(report.vehicle));
    html += Field(Phrase("checks", "Шаблон"), Words(report.templateName));
    html += QStringLiteral(
                "</table><p></p>"
                "<table border='1' cellspacing='0' cellpadding='3' width='100%'><tr>%1</tr>")
                .arg(HeaderCells());
    // Row numbers start at 1. arg(i + 1) fills %1, then the six-argument arg fills the lowest
    // remaining markers %2 to %7 in one pass, so a marker inside an inserted value is not read
    // again.
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        const ReportLine& line = report.lines[i];
        html += QStringLiteral(
                    "<tr><td>%1</td><td>%2</td><td>%3</td><td style='white-space: nowrap'><b><font "
                    "color='%4'>%5</font></b></td>"
                    "<td>%6</td><td>%7</td></tr>")
                    .arg(i + 1)
                    .arg(Words(line.title), Words(line.requirement), VerdictColour(line.verdict),
                         Words(VerdictText(line.verdict)), Escaped(line.valueWords.Shown()),
                         line.time ? LocalTimeText(*line.time) : kNone);
    }
    html += QStringLiteral("</table>");
    // The escaped phrase's %1 takes a font element whose colour and capitalised verdict come from
    // report.overall.
    html +=
        QStringLiteral("<h2>%1</h2>")
            .arg(Translated(Phrase("checks", "Итог: %1"))
                     .toHtmlEscaped()
                     .arg(QStringLiteral("<font color='%1'>%2</font>")
                              .arg(VerdictColour(report.overall), Words(VerdictCapitals(report.overall)))));
    // Only the first signature line carries the operator's name (escaped, or kNone when empty).
    // The second line is a fixed phrase.
    html +=
        QStringLiteral("<p>%1</p><p>%2</p>")
            .arg(
                Translated(Phrase("checks", "Проверку провёл: ____________________ / %1 /"))
                    .toHtmlEscaped()
                    .arg(Escaped(report.operatorName)),
                Translated(Phrase("checks", "Проверку принял: ____________________ / ____________________ /"))
                    .toHtmlEscaped());
    html += QStringLiteral("</body></html>");
    return html;
}

void PaintReport(const CheckReport& report, QPagedPaintDevice& device) {
    // The document sets its own 2 cm margins inside the page's: the page adds none, so the table and the
    // signatures of a common template fit one page.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    // The document exists only for this call. Its default font drops to 9 pt before the HTML is
    // loaded, and print lays the text out on device's pages.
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
        // The writer lives in its own block, so it is destroyed before the buffer's bytes are
        // taken.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Orvantrix Control for WiFi"));
        writer.setTitle(
            Translated(Phrase("checks", "Отчёт о проверке установки трекера %1")).arg(report.tracker.number));
        // 300 dots per inch: the resolution the pages are painted at.
        writer.setResolution(300);
        PaintReport(report, writer);
    }
    return buffer.data();
}

}  // namespace checks
