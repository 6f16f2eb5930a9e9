// The report: a PDF of one or two A4 pages and a JSON beside it, both holding the tracker, the operator, the
// vehicle, the template and every rule's verdict; printed the same; saved never over a file without asking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include "check_fixture.h"
#include "checks/report_files.h"
#include "groups/can/can_readings.h"
#include "groups/gps/gps_decoder.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/lls/lls_decoder.h"
#include "support/qt_printers.h"

namespace {

DecodedView Inputs(int in1, int in2, int supply) {
    const std::string reply = "INPUTS_STATE:" + std::to_string(in1) + "," + std::to_string(in2) +
                              ",0,0,0,0,0,0,300,500," + std::to_string(supply) + ",182;";
    // Hardware 4 with both scale factors 1.0, as in the language tests, so 797 gives 27.895 V and
    // 257 gives 8.995 V.
    return DecodeInputs(reply, 4, 1.0, 1.0);
}
DecodedView Gps() {
    return DecodeGps("GPS_STATE:55750000,37610000,1,1765872000,9,990;", QStringLiteral("https://m.example"));
}
// The CAN view is filled directly, without a decoder. The fuel level carries an instance beside
// its value.
DecodedView Can() {
    DecodedView view;
    view.Read(can::Readings().engineSpeed, 800, QStringLiteral("800"));
    view.Read(can::Readings().fuelLevel, 0x18FEFC21, 45.5, QStringLiteral("45.5"));
    return view;
}

const QJsonObject JsonOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Gives the permission bits only, or 0 when stat fails, so a missing file never matches 0644.
unsigned ModeOf(const QString& path) {
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class CheckReportTest : public CheckWindowFixture {
  protected:
    // The default template with two LLS sensors: everything in order but the supply, which dropped to 9 V.
    void CheckWithTheSupplyDown() {
        // Two LLS sensors are configured, and the LLS reply below fills the first two slots and
        // leaves the rest at -1.
        host_.lls = {1, 2, 0, 0, 0, 0, 0, 0};
        window_->UseBuiltInTemplate();
        window_->SetOperatorName(QStringLiteral("Петров П. П."));
        window_->SetVehicle(QStringLiteral("А123ВС 77, XTA210990Y1234567"));
        Show(Inputs(1, 0, 797), 1765872000000);
        Show(DecodeLls("LLS_STATE:2000,12,1500,10,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1;"), 1765872000100);
        Show(Can(), 1765872000200);
        // GPS arrives once a second for 31 s (32 readings, from +0.5 s to +31.5 s). That lets the
        // 30-second held rule pass at +30.5 s, the time the JSON reports for it.
        for (ReadingTime t = 0; t <= 31000; t += 1000) Show(Gps(), 1765872000500 + t);
        // The inputs change after the first reading, so the rules waiting on a change of inputs
        // get their readings.
        Show(Inputs(0, 1, 797), 1765872002000);
        Show(Inputs(0, 0, 797), 1765872003000);
        // The supply drops to 8.995 V at +40 s. It is the only failing reading, which leaves one
        // violation in the report.
        Show(Inputs(0, 0, 257), 1765872040000);
    }
    QString SaveReport(const char* name) {
        // Returns the name asked for. When that name has no suffix, the window adds .pdf itself,
        // as the JSON test relies on.
        chosen_ = Path(name);
        window_->findChild<QPushButton*>(QStringLiteral("btnCheckSaveReport"))->click();
        return Path(name);
    }
};

TEST_F(CheckReportTest, ThePdfIsOneOrTwoA4PagesWithTheTrackerAndEveryVerdict) {
    CheckWithTheSupplyDown();
    SaveReport("report.pdf");
    ASSERT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
    // suggested_ is the file name the window proposed to the dialog, and it starts with the
    // tracker's number.
    EXPECT_TRUE(suggested_.startsWith(QStringLiteral("OV000042_"))) << suggested_.toStdString();
    const QString pdf = Path("report.pdf");
    EXPECT_EQ(ModeOf(pdf), 0644u);
    EXPECT_EQ(ModeOf(Path("report.json")), 0644u);

    const QString info = PdfInfo(pdf);
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) could not read it";
    // The page count must be 1 or 2.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+[12]\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

    const QString text = PdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) could not read it";
    EXPECT_TRUE(text.contains(QStringLiteral("OV000042"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Петров П. П."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("А123ВС 77, XTA210990Y1234567"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Типовая установка"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("с трекера"))) << text.toStdString();
    // Nine lines in order and the supply's: each verdict stands once per line.
    EXPECT_EQ(text.count(QStringLiteral("норма")), 9) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("нарушение")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("ожидание")), 0) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Итог: НАРУШЕНИЕ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8.995 В"))) << text.toStdString();
    // The built-in template's lines, the overall verdict and both signatures share the first page.
    const QString firstPage = text.section(QLatin1Char('\f'), 0, 0);
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Итог: НАРУШЕНИЕ"))) << firstPage.toStdString();
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Проверку провёл"))) << firstPage.toStdString();
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Проверку принял"))) << firstPage.toStdString();
}

TEST_F(CheckReportTest, TheJsonBesideItHoldsEveryRuleWithItsVerdictValueAndTime) {
    CheckWithTheSupplyDown();
    SaveReport("report");  // the PDF's suffix is added
    const QJsonObject json = JsonOf(Path("report.json"));
    ASSERT_FALSE(json.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Path("report.pdf")));
    EXPECT_EQ(json["schema"].toInt(), 1);
    EXPECT_EQ(json["tracker"]["number"].toString(), "OV000042");
    EXPECT_EQ(json["tracker"]["firmware"].toString(), "3.09");
    EXPECT_EQ(json["tracker"]["hardware"].toString(), "4");
    EXPECT_EQ(json["operator"].toString(), "Петров П. П.");
    EXPECT_EQ(json["vehicle"].toString(), "А123ВС 77, XTA210990Y1234567");
    EXPECT_EQ(json["template"].toString(), "Типовая установка (встроенный шаблон)");
    // A check on a live tracker has a null recording. The recording test fills it.
    EXPECT_TRUE(json["recording"].isNull());
    EXPECT_EQ(json["overall"].toString(), "fail");
    EXPECT_EQ(json["started"].toString(), "2025-12-16T08:00:00.000Z");
    const QJsonArray rules = json["rules"].toArray();
    ASSERT_EQ(rules.size(), 10);
    const QJsonObject supply = rules[0].toObject();
    EXPECT_EQ(supply["reading"].toString(), "inputs.supply.v");
    EXPECT_EQ(supply["verdict"].toString(), "fail");
    EXPECT_DOUBLE_EQ(supply["value"].toDouble(), 257 * 0.035);
    // The supply's time is that of the failing reading, 40 s after the first reading, not of the
    // first reading that passed.
    EXPECT_EQ(supply["time"].toString(), "2025-12-16T08:00:40.000Z");
    const QJsonObject fix = rules[3].toObject();
    EXPECT_EQ(fix["kind"].toString(), "held");
    EXPECT_EQ(fix["verdict"].toString(), "pass");
    EXPECT_EQ(fix["time"].toString(), "2025-12-16T08:00:30.500Z");
    // The loop starts at 1, so every rule except the supply passes.
    for (qsizetype i = 1; i < rules.size(); ++i) EXPECT_EQ(rules[i]["verdict"].toString(), "pass") << i;
}

TEST_F(CheckReportTest, AReportThereAlreadyIsReplacedOnlyWhenTheOperatorAgrees) {
    CheckWithTheSupplyDown();
    // A 4-byte JSON already stands where the report would go.
    QFile old(Path("x.json"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    // When the operator declines, nothing is written: there is no PDF, and the old JSON keeps its
    // 4 bytes. The question names the JSON, the file that would be replaced.
    agree_ = false;
    SaveReport("x.pdf");
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].contains(Path("x.json"))) << questions_[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("x.pdf")));
    EXPECT_EQ(QFileInfo(Path("x.json")).size(), 4);
    agree_ = true;
    SaveReport("x.pdf");
    EXPECT_TRUE(QFileInfo::exists(Path("x.pdf")));
    EXPECT_EQ(JsonOf(Path("x.json"))["tracker"]["number"].toString(), "OV000042");
}

TEST_F(CheckReportTest, PrintingPaintsTheSameDocument) {
    CheckWithTheSupplyDown();
    checks::CheckWindow::Dialogs dialogs;
    const QString printed = Path("printed.pdf");
    // Replaces the printer dialog: output goes to a PDF file, and returning true accepts as an
    // operator would.
    dialogs.choosePrinter = [&printed](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    window_->SetDialogsForTest(dialogs);
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckPrint"))->click();
    const QString text = PdfText(printed);
    EXPECT_TRUE(text.contains(QStringLiteral("Отчёт о проверке установки трекера"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OV000042"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("нарушение")), 1) << text.toStdString();
}

TEST_F(CheckReportTest, ACheckOnARecordingSaysSoOnTheReport) {
    // The playback path is set before the first reading, and the label and the report take it from
    // the host.
    host_.playback = QStringLiteral("/records/truck 7.trace");
    Show(Inputs(1, 0, 797), 1000);
    const QLabel* label = window_->findChild<QLabel*>(QStringLiteral("lblCheckRecording"));
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "Проверка по записи /records/truck 7.trace");
    SaveReport("played.pdf");
    EXPECT_EQ(JsonOf(Path("played.json"))["recording"].toString(), "/records/truck 7.trace");
    EXPECT_TRUE(PdfText(Path("played.pdf")).contains(QStringLiteral("по записи /records/truck 7.trace")));

    host_.playback.reset();
    // After the playback ends, Restart hides the label, and a new check records no recording.
    window_->Restart();
    EXPECT_TRUE(label->isHidden());
    Show(Inputs(1, 0, 797), 2000);
    EXPECT_TRUE(window_->Report().recording.isEmpty());
}

TEST(ReportFiles, NewReportsTakeTheNextFreeNameAndNeverReplaceAFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    checks::CheckReport report;
    report.tracker.number = QStringLiteral("OV1");
    checks::ReportPaths first, second, third;
    // The first report takes the bare name. The second gets _2, since writing never replaces an
    // existing PDF or JSON.
    ASSERT_TRUE(checks::WriteNewReport(report, dir.path(), QStringLiteral("OV1_t"), &first).isEmpty());
    EXPECT_EQ(first.pdf, dir.filePath(QStringLiteral("OV1_t.pdf")));
    ASSERT_TRUE(checks::WriteNewReport(report, dir.path(), QStringLiteral("OV1_t"), &second).isEmpty());
    EXPECT_EQ(second.json, dir.filePath(QStringLiteral("OV1_t_2.json")));
    // Someone else's file under the next name: it stays as it is.
    QFile other(dir.filePath(QStringLiteral("OV1_t_3.json")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("other");
    other.close();
    // The name _3 is taken by a JSON, so the third report goes to _4. The stray file keeps its 5
    // bytes, and no _3.pdf appears beside it.
    ASSERT_TRUE(checks::WriteNewReport(report, dir.path(), QStringLiteral("OV1_t"), &third).isEmpty());
    EXPECT_EQ(third.pdf, dir.filePath(QStringLiteral("OV1_t_4.pdf")));
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("OV1_t_3.json"))).size(), 5);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("OV1_t_3.pdf"))));
    EXPECT_EQ(ModeOf(third.pdf), 0644u);
    // 2 + 2 + 1 + 2 = 7 files: three reports of two files each and the stray JSON. A leftover
    // temporary file would make the count larger.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 7) << "no temporary file left";
}

TEST(ReportFiles, AFolderThatCannotTakeFilesGivesAProblemNamingTheReport) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile notAFolder(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    // A plain file is given as the folder. Writing fails, and the problem text names the PDF path
    // the report would have had.
    const QString problem =
        checks::WriteNewReport(checks::CheckReport{}, notAFolder.fileName(), QStringLiteral("r"), nullptr);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Отчёт «%1/r.pdf» не сохранён").arg(notAFolder.fileName())))
        << problem.toStdString();
}

TEST(ReportFiles, TheFileNameTakesOnlyPlainCharactersOfTheTrackersNumber) {
    const QDateTime when(QDate(2026, 1, 5), QTime(14, 3, 22));
    EXPECT_EQ(checks::ReportFileBase(QStringLiteral("OV000001"), when), "OV000001_2026-01-05_14-03-22");
    // Each character that is not plain becomes an underscore: "../x/y z" gives "___x_y_z". An
    // empty number falls back to "tracker".
    EXPECT_EQ(checks::ReportFileBase(QStringLiteral("../x/y z"), when), "___x_y_z_2026-01-05_14-03-22");
    EXPECT_EQ(checks::ReportFileBase(QString(), when), "tracker_2026-01-05_14-03-22");
}

}  // namespace
