// The check list in English beside Russian: the list, the editor, the production line's messages and the
// report's words (PDF and JSON) in the language in use, while the report's keys, the template files and
// whatever the list reads back stay Russian.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "base/phrase.h"
#include "check_fixture.h"
#include "checks/default_template.h"
#include "checks/production_line.h"
#include "checks/reading_catalogue.h"
#include "checks/template_editor.h"
#include "groups/can/can_readings.h"
#include "groups/gps/gps_readings.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/inputs/inputs_readings.h"
#include "support/main_form_fixture.h"
#include "support/qt_printers.h"
#include "support/table_translator.h"
#include "ui/shown_text.h"

namespace {

using checks::Verdict;

// The groups mark the names and units of their readings where they declare them; the tests here mark the
// few they translate, so that they do not wait on that.
void MarkGroupTexts() {
    Phrase("inputs", "В");
    Phrase("can", "Уровень топлива, ID %1");
    Phrase("gps", "GPS: координаты достоверны");
}

// The test's own English. The verdicts read "violation" here, unlike their keys in the JSON ("fail"), so
// that a key translated by mistake shows.
TableTranslator* English() {
    // The group texts are marked before the table is built, so they are marked whichever test asks
    // for English first.
    MarkGroupTexts();
    // The caller owns the translator. Each test holds it in a unique_ptr, and English is in use
    // only while that pointer lives: once it is destroyed, later calls and a LanguageChanged show
    // Russian again. Keys are the Russian source texts, and each English value keeps the same
    // %1…%4 places so that the arguments land where the Russian had them.
    return new TableTranslator{
        {"В", "V"},
        {"Уровень топлива, ID %1", "Fuel level, ID %1"},
        {"GPS: координаты достоверны", "GPS: valid fix"},
        {"норма", "pass"},
        {"нарушение", "violation"},
        {"ожидание", "waiting"},
        {"НАРУШЕНИЕ", "VIOLATION"},
        {"НОРМА", "PASS"},
        {"Итог: %1", "Result: %1"},
        {"Напряжение питания", "Supply voltage"},
        {"Типовая установка (встроенный шаблон)", "Common installation (built-in template)"},
        {"от %1 до %2 %3", "from %1 to %2 %3"},
        {"не менее %1", "at least %1"},
        {"равно %1", "equal to %1"},
        {"%1 при «%2» %3, %4 с без перерыва", "%1 with \"%2\" %3, %4 s without a break"},
        {"%1, %2 с без перерыва", "%1, %2 s without a break"},
        {"показание получено", "reading received"},
        {"1, затем 0", "1, then 0"},
        {"любой ключ", "any key"},
        {"ключ %1", "key %1"},
        {"диапазон", "range"},
        {"удержание", "held"},
        {"не выполнено за время проверки", "not met within the check time"},
        {"Отчёт о проверке установки трекера", "Tracker installation check report"},
        {"Номер трекера", "Tracker number"},
        {"с трекера", "from the tracker"},
        {"Данные", "Data"},
        {"Проверку провёл: ____________________ / %1 /", "Checked by: ____________________ / %1 /"},
        {"Результат", "Result"},
        {"Сейчас", "Now"},
        {"Начать заново", "Start over"},
        {"Шаблон проверки", "Check template"},
        {"Название", "Title"},
        {"Подключите трекер.", "Connect a tracker."},
        {"Проверка трекера %1 завершена. Подключите следующий трекер.",
         "Check of tracker %1 finished. Connect the next tracker."},
    };
}

// Hardware 4: a supply of 797 is 27.895 V, 257 is 8.995 V.
DecodedView Inputs(int in1, int supply) {
    // in1 is the first field and supply the eleventh. The other fields stay fixed, so a change in
    // the list follows from these two alone. Both scale factors are 1.0.
    return DecodeInputs(
        "INPUTS_STATE:" + std::to_string(in1) + ",0,0,0,0,0,0,0,300,500," + std::to_string(supply) + ",182;",
        4, 1.0, 1.0);
}

// Gives an empty object when the file cannot be opened or does not parse to a JSON object, which
// is why callers check isEmpty before reading keys.
QJsonObject JsonOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Adds the steps these tests repeat to the check window fixture, which supplies window_, host_,
// the dialog answers (chosen_, messages_) and Path.
class CheckLanguageTest : public CheckWindowFixture {
  protected:
    // The built-in template: the supply in range, then down to 9 V.
    void SupplyDrops() {
        // At 797 the supply is 27.895 V, inside 11.5–30, and input 1 is on. One second later
        // (times are in milliseconds), 257 gives 8.995 V, below 11.5, so the supply rule fails.
        Show(Inputs(1, 797), 1765872000000);
        Show(Inputs(0, 257), 1765872001000);
    }
    void SaveReport(const char* name) {
        // chosen_ is the file the fixture's save dialog answers with. Saving writes the PDF and a
        // JSON under the same base name, so english.pdf brings english.json. Any message the
        // window raises fails the test.
        chosen_ = Path(name);
        window_->findChild<QPushButton*>(QStringLiteral("btnCheckSaveReport"))->click();
        ASSERT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
    }
    // Row 0 is the supply-voltage rule of the built-in template, as the tests check by its title.
    QTreeWidgetItem* Supply() const { return Rules()->topLevelItem(0); }
    QLabel* Overall() const { return window_->findChild<QLabel*>(QStringLiteral("lblCheckOverall")); }
    // What the main window does at a change of language: every text of the window shown anew, and the
    // window told.
    void LanguageChanged() {
        ShowAllTexts(window_.get());
        // Lets the events posted by the redraw be delivered before the test reads any text.
        QCoreApplication::processEvents();
    }
};

TEST_F(CheckLanguageTest, AReportWrittenInEnglishCarriesEnglishWordsUnderTheSameKeys) {
    SupplyDrops();
    // Ends the check at that time. A rule still undecided then reports "not met within the check
    // time", as rule 2 does below.
    window_->Finish(1765872002000);
    {
        // The block limits English to the first save. The second report is written after the
        // translator is destroyed, so it is Russian.
        std::unique_ptr<TableTranslator> english(English());
        SaveReport("english.pdf");
    }
    SaveReport("russian.pdf");

    const QJsonObject en = JsonOf(Path("english.json"));
    ASSERT_FALSE(en.isEmpty());
    // The keys and the machine values (schema, overall, kind, verdict, reading) stay the same in
    // both languages. Only the title, template and *_text fields follow the language.
    EXPECT_EQ(en["schema"].toInt(), 1);
    EXPECT_EQ(en["template"].toString(), "Common installation (built-in template)");
    EXPECT_EQ(en["overall"].toString(), "fail");
    EXPECT_EQ(en["overall_text"].toString(), "violation");
    const QJsonObject supply = en["rules"].toArray()[0].toObject();
    EXPECT_EQ(supply["reading"].toString(), "inputs.supply.v");
    EXPECT_EQ(supply["kind"].toString(), "range");
    EXPECT_EQ(supply["verdict"].toString(), "fail");
    EXPECT_EQ(supply["title"].toString(), "Supply voltage");
    EXPECT_EQ(supply["requirement"].toString(), "from 11.5 to 30 V");
    EXPECT_EQ(supply["verdict_text"].toString(), "violation");
    EXPECT_EQ(supply["value_text"].toString(), "8.995 V");
    // The value stays a plain number in either language: 257 × 0.035 = 8.995. Only value_text
    // carries the unit word.
    EXPECT_DOUBLE_EQ(supply["value"].toDouble(), 257 * 0.035);
    const QJsonObject antenna = en["rules"].toArray()[2].toObject();
    EXPECT_EQ(antenna["value_text"].toString(), "not met within the check time");

    const QJsonObject ru = JsonOf(Path("russian.json"));
    EXPECT_EQ(ru["template"].toString(), "Типовая установка (встроенный шаблон)");
    EXPECT_EQ(ru["overall"].toString(), "fail");
    EXPECT_EQ(ru["overall_text"].toString(), "нарушение");
    const QJsonObject supplyRu = ru["rules"].toArray()[0].toObject();
    EXPECT_EQ(supplyRu["title"].toString(), "Напряжение питания");
    EXPECT_EQ(supplyRu["requirement"].toString(), "от 11.5 до 30 В");
    EXPECT_EQ(supplyRu["verdict_text"].toString(), "нарушение");
    EXPECT_EQ(supplyRu["value_text"].toString(), "8.995 В");
    EXPECT_EQ(ru["rules"].toArray()[2].toObject()["value_text"].toString(), "не выполнено за время проверки");

    // Words that a table cell does not break over two lines.
    const QString pdf = PdfText(Path("english.pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << "pdftotext (poppler-utils) could not read it";
    for (const char* word :
         {"Tracker installation check report", "Tracker number", "OV000042", "from the tracker",
          "Supply voltage", "from 11.5 to 30 V", "8.995 V", "violation", "Result: VIOLATION", "Checked by:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(word))) << word << "\n" << pdf.toStdString();
    // The English PDF must hold no Russian word, so a piece left untranslated shows here.
    for (const char* word : {"Отчёт о проверке", "Напряжение", "нарушение", "Итог", "8.995 В"})
        EXPECT_FALSE(pdf.contains(QString::fromUtf8(word))) << word << "\n" << pdf.toStdString();

    const QString russian = PdfText(Path("russian.pdf"));
    for (const char* word : {"Отчёт о проверке установки трекера", "Напряжение", "от 11.5 до 30 В", "8.995 В",
                             "нарушение", "Итог: НАРУШЕНИЕ", "Проверку провёл:"})
        EXPECT_TRUE(russian.contains(QString::fromUtf8(word))) << word << "\n" << russian.toStdString();
    // The reverse check: a translator left installed by mistake would put these English words into
    // the Russian report.
    for (const char* word : {"Supply", "violation", "Result"})
        EXPECT_FALSE(russian.contains(QString::fromUtf8(word))) << word << "\n" << russian.toStdString();
}

TEST_F(CheckLanguageTest, TheListShowsTheLanguageInUseAndKeepsTheRussianBehind) {
    // A supply of 27.895 V at 1000 ms passes the supply rule while English is not yet in use.
    Show(Inputs(1, 797), 1000);
    QTreeWidgetItem* supply = Supply();
    {
        std::unique_ptr<TableTranslator> english(English());
        LanguageChanged();
        // Column 0 shows English, while SourceText keeps the Russian title the row was made from.
        // The redraw on a change of language reads from that Russian.
        EXPECT_EQ(supply->text(0), "Supply voltage");
        EXPECT_EQ(SourceText(supply, 0), "Напряжение питания");
        EXPECT_EQ(supply->text(1), "from 11.5 to 30 V");
        EXPECT_EQ(supply->text(2), "pass");
        // Columns 3 and 5 both show the one reading so far, so they agree.
        EXPECT_EQ(supply->text(3), "27.895 V");
        EXPECT_EQ(supply->text(5), "27.895 V");
        EXPECT_EQ(Rules()->headerItem()->text(2), "Result");
        // The overall result stays "waiting" though the supply passes, because the built-in
        // template's other rules have no verdict yet.
        EXPECT_EQ(Overall()->text(), "Result: waiting");
        EXPECT_EQ(window_->findChild<QPushButton*>(QStringLiteral("btnCheckRestart"))->text(), "Start over");
        EXPECT_EQ(window_->findChild<QLabel*>(QStringLiteral("lblCheckTemplate"))->text(),
                  "Common installation (built-in template)");

        // Decided while English is in use: drawn in English at once.
        Show(Inputs(0, 257), 2000);
        EXPECT_EQ(supply->text(2), "violation");
        EXPECT_EQ(SourceText(supply, 2), "нарушение");
        EXPECT_EQ(supply->text(3), "8.995 V");
    }
    // With the translator gone, one more redraw brings back every text, including the verdict
    // decided under English, from the Russian kept behind it.
    LanguageChanged();
    EXPECT_EQ(supply->text(0), "Напряжение питания");
    EXPECT_EQ(supply->text(1), "от 11.5 до 30 В");
    EXPECT_EQ(supply->text(2), "нарушение");
    EXPECT_EQ(supply->text(3), "8.995 В");
    EXPECT_EQ(Rules()->headerItem()->text(2), "Результат");
    // One failed rule is enough to make the overall result a violation.
    EXPECT_EQ(Overall()->text(), "Итог: нарушение");
}

TEST_F(CheckLanguageTest, AListOpenedWhileEnglishIsInUseShowsEnglishFromTheStart) {
    std::unique_ptr<TableTranslator> english(English());
    // The window is built while English is in use and gets no LanguageChanged, so its very first
    // texts must already be English.
    checks::CheckWindow list(host_, AllReadings());
    const auto* rules = list.findChild<QTreeWidget*>(QStringLiteral("lvCheckRules"));
    EXPECT_EQ(rules->headerItem()->text(5), "Now");
    EXPECT_EQ(rules->topLevelItem(0)->text(0), "Supply voltage");
    EXPECT_EQ(rules->topLevelItem(0)->text(2), "waiting");
    EXPECT_EQ(list.findChild<QLabel*>(QStringLiteral("lblCheckOverall"))->text(), "Result: waiting");
}

TEST_F(CheckLanguageTest, ATemplateSavedWhileEnglishIsInUseKeepsItsRussianTexts) {
    std::unique_ptr<TableTranslator> english(English());
    LanguageChanged();
    // Made anew while English is in use.
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckBuiltIn"))->click();
    ASSERT_EQ(Supply()->text(0), "Supply voltage");
    chosen_ = Path("saved.json");
    // The saved template keeps the Russian name and titles, and the kind stays its key "range", so
    // a template saved in one language loads in the other.
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckSaveTemplate"))->click();
    ASSERT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
    const QJsonObject saved = JsonOf(chosen_);
    EXPECT_EQ(saved["name"].toString(), "Типовая установка (встроенный шаблон)");
    EXPECT_EQ(saved["rules"].toArray()[0].toObject()["title"].toString(), "Напряжение питания");
    EXPECT_EQ(saved["rules"].toArray()[0].toObject()["kind"].toString(), "range");
}

TEST_F(CheckLanguageTest, TheEditorShowsEnglishAndGivesBackTheRussianTexts) {
    std::unique_ptr<TableTranslator> english(English());
    // The editor starts from the default template, and that template is kept to compare against
    // what the editor gives back.
    const checks::CheckTemplate t = checks::DefaultTemplate({});
    checks::TemplateEditor editor(t, window_->Readings());
    EXPECT_EQ(editor.windowTitle(), "Check template");
    EXPECT_EQ(editor.Table()->horizontalHeaderItem(checks::TemplateEditor::kTitle)->text(), "Title");
    EXPECT_EQ(editor.Table()->item(0, checks::TemplateEditor::kTitle)->text(), "Supply voltage");
    EXPECT_EQ(
        qobject_cast<QComboBox*>(editor.Table()->cellWidget(0, checks::TemplateEditor::kKind))->currentText(),
        "range");
    EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("edTemplateName"))->text(),
              "Common installation (built-in template)");
    // A row added after opening gets its kind combo box filled in English too, not only the rows
    // the editor opened with.
    editor.AddClick();
    const int added = editor.Table()->rowCount() - 1;
    EXPECT_EQ(qobject_cast<QComboBox*>(editor.Table()->cellWidget(added, checks::TemplateEditor::kKind))
                  ->currentText(),
              "range")
        << "a row added later reads English too";
    // The added row is removed again, so the table matches t before the comparison at the end.
    editor.RemoveClick();

    // Rows moved keep their titles' Russian behind the English.
    editor.Table()->setCurrentCell(1, checks::TemplateEditor::kTitle);
    editor.UpClick();
    EXPECT_EQ(editor.Table()->item(1, checks::TemplateEditor::kTitle)->text(), "Supply voltage");
    editor.DownClick();
    QString problem;
    // Edited returns nothing and fills problem when the table cannot make a template. Otherwise it
    // returns a template built from the Russian texts kept behind each cell.
    const std::optional<checks::CheckTemplate> back = editor.Edited(&problem);
    ASSERT_TRUE(back) << problem.toStdString();
    // Comparing the two JSON forms shows the round trip through the English editor changed no
    // text, order or kind.
    EXPECT_EQ(checks::TemplateJson(*back), checks::TemplateJson(t));
}

TEST_F(CheckLanguageTest, TheProductionLineTalksAndWritesInTheLanguageInUse) {
    std::unique_ptr<TableTranslator> english(English());
    // One range rule on the supply. The template's own name is not in the translator's table, so
    // it is never translated. Flatten(AllReadings()) is what the parser looks the reading key up
    // in.
    const checks::TemplateResult t = checks::ParseTemplate(
        R"({"schema": 1, "name": "Стенд", "rules": [{"kind": "range", "reading": "inputs.supply.v", "min": 11.5, "max": 30}]})",
        checks::Flatten(AllReadings()));
    ASSERT_TRUE(t.loaded) << t.problem.toStdString();
    QStringList written;
    // The line drives the fixture's window and host and writes its reports into dir_.
    checks::ProductionLine line(*window_, host_, *t.loaded, dir_.path());
    QObject::connect(&line, &checks::ProductionLine::ReportWritten,
                     [&written](const QString& pdf, const QString&) { written << pdf; });
    const auto* status = window_->findChild<QLabel*>(QStringLiteral("lblCheckStatus"));
    EXPECT_EQ(status->text(), "Connect a tracker.");
    EXPECT_EQ(SourceText(status), "Подключите трекер.");
    // Starts the check of the fixture's tracker, OV000042. The single reading that follows passes
    // the only rule, so the report is written without waiting for more readings.
    line.TrackerIdentified();
    Show(Inputs(1, 797), 1000);
    // Waits up to 20 s for the ReportWritten signal, since the report is written off the test's
    // thread.
    ASSERT_TRUE(WaitUntil([&written] { return !written.isEmpty(); }, 20000));
    EXPECT_EQ(status->text(), "Check of tracker OV000042 finished. Connect the next tracker.");
    // Written on the line's own thread, in the language in use.
    const QJsonObject json =
        JsonOf(QString(written[0]).replace(QStringLiteral(".pdf"), QStringLiteral(".json")));
    EXPECT_EQ(json["overall_text"].toString(), "pass");
    EXPECT_EQ(json["template"].toString(), "Стенд") << "a template's own name stays as it is";
    EXPECT_EQ(json["rules"].toArray()[0].toObject()["value_text"].toString(), "27.895 V");
}

// What a rule asks for, and a value named by its instance, as the list and the report show them.
TEST(CheckLanguage, ConditionsAndValuesAreTranslatedPartByPart) {
    const inputs::ReadingSet& in = inputs::Readings();
    const gps::ReadingSet& gps = gps::Readings();
    // Bounds {min, max}: {4, nullopt} reads "at least 4", and {1, 1}, where both bounds are equal,
    // reads "equal to 1". The also condition is the fix that must hold alongside, for 30 seconds.
    checks::CheckRule held{.kind = checks::RuleKind::Held,
                           .condition = {{.decl = &gps.satellites}, {4, std::nullopt}},
                           .also = checks::Condition{{.decl = &gps.fix}, {1, 1}},
                           .seconds = 30};
    checks::CheckRule heldAlone = held;
    // Without the also condition the requirement drops the "with …" part and keeps only the bound
    // and the seconds.
    heldAlone.also.reset();
    const checks::CheckRule range{.kind = checks::RuleKind::Range,
                                  .condition = {{.decl = &in.supplyVolts}, {11.5, 30.0}}};
    // With a code the requirement names that key. With none, any key satisfies the rule.
    const checks::CheckRule key{.kind = checks::RuleKind::IButton, .code = QStringLiteral("01AB")};
    const checks::CheckRule anyKey{.kind = checks::RuleKind::IButton};
    const checks::CheckRule seen{.kind = checks::RuleKind::Seen};
    const checks::CheckRule changed{.kind = checks::RuleKind::Changed};
    const struct {
        const checks::CheckRule& rule;
        const char* russian;
        const char* english;
    } cases[] = {
        {range, "от 11.5 до 30 В", "from 11.5 to 30 V"},
        {held, "не менее 4 при «GPS: координаты достоверны» равно 1, 30 с без перерыва",
         "at least 4 with \"GPS: valid fix\" equal to 1, 30 s without a break"},
        {heldAlone, "не менее 4, 30 с без перерыва", "at least 4, 30 s without a break"},
        {key, "ключ 01AB", "key 01AB"},
        {anyKey, "любой ключ", "any key"},
        {seen, "показание получено", "reading received"},
        {changed, "1, затем 0", "1, then 0"},
    };
    // The translator is installed only after the rules are made. Requirement still returns Russian
    // below, and only Translated gives the English.
    std::unique_ptr<TableTranslator> english(English());
    for (const auto& c : cases) {
        const QString requirement = c.rule.Requirement();
        EXPECT_EQ(requirement, QString::fromUtf8(c.russian));
        // The requirement is a composed string. Translating it whole would fail, so Translated
        // matches it part by part against the patterns in the table.
        EXPECT_EQ(Translated(requirement), QString::fromUtf8(c.english));
    }

    Reading fuel;
    fuel.decl = &can::Readings().fuelLevel;
    // The instance is shown in upper-case hex with no prefix, in the %1 place of the name pattern.
    fuel.instance = 0x18FEFC21;
    fuel.value = 45.5;
    // With true the words put the reading's name before the value. Called without it, as for
    // supply below, they give only the value and the unit.
    const checks::ValueWords words = checks::WordsOf(fuel, true);
    EXPECT_EQ(words.Russian(), "Уровень топлива, ID 18FEFC21: 45.5 %");
    EXPECT_EQ(words.Shown(), "Fuel level, ID 18FEFC21: 45.5 %");
    Reading supply;
    supply.decl = &in.supplyVolts;
    supply.value = 27.9;
    EXPECT_EQ(checks::WordsOf(supply).Shown(), "27.9 V");
    // After the reset, Shown is Russian even for words made while English was in use, so the
    // language is looked up when the text is asked for.
    english.reset();
    EXPECT_EQ(checks::WordsOf(supply).Shown(), "27.9 В");
    EXPECT_EQ(words.Shown(), "Уровень топлива, ID 18FEFC21: 45.5 %");
}

}  // namespace
