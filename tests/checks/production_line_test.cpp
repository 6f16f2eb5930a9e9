// The production line on a host of the test's own: a tracker identified starts its check and the polling of
// what the template reads; a decided check or the time limit saves the report named after the tracker; a
// tracker pulled out early gets none; the next one starts by itself.
#include "checks/production_line.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "check_fixture.h"
#include "checks/reading_catalogue.h"
#include "groups/inputs/inputs_decoder.h"
#include "support/main_form_fixture.h"
#include "support/qt_printers.h"

namespace {

// Builds an inputs view from a fixed status line in which only the eleventh field varies. The
// tests below expect raw 797 to satisfy the 11.5–30 supply range and raw 257 not to.
DecodedView Supply(int raw) {
    return DecodeInputs("INPUTS_STATE:1,0,0,0,0,0,0,0,300,500," + std::to_string(raw) + ",182;", 4, 1.0, 1.0);
}

// Parses a two-rule template, supply in range and input 1 changed, against the full reading
// catalogue and overrides only its time limit. It dereferences the parse result without checking
// it, so the JSON must stay valid for every known reading.
checks::CheckTemplate SupplyAndInputOne(int timeLimitS) {
    const checks::TemplateResult t = checks::ParseTemplate(
        R"({"schema": 1, "name": "Стенд", "rules": [
            {"kind": "range", "reading": "inputs.supply.v", "min": 11.5, "max": 30},
            {"kind": "changed", "reading": "inputs.in.1"}]})",
        checks::Flatten(AllReadings()));
    checks::CheckTemplate result = *t.loaded;
    result.timeLimitS = timeLimitS;
    return result;
}

class ProductionLineTest : public CheckWindowFixture {
  protected:
    // Each call replaces the line and records every ReportWritten signal, so a test can wait on
    // `written_` instead of polling the folder.
    void Start(int timeLimitS) {
        line_ = std::make_unique<checks::ProductionLine>(*window_, host_, SupplyAndInputOne(timeLimitS),
                                                         dir_.path());
        QObject::connect(line_.get(), &checks::ProductionLine::ReportWritten,
                         [this](const QString& pdf, const QString& problem) {
                             written_ << pdf;
                             problems_ << problem;
                         });
    }
    // The line is destroyed first, while the window and host it was given still exist.
    void TearDown() override {
        line_.reset();
        CheckWindowFixture::TearDown();
    }
    // Lists only the JSON reports, so any PDF written beside them is not counted.
    QStringList Reports() const {
        return QDir(dir_.path()).entryList({QStringLiteral("*.json")}, QDir::Files);
    }
    // An unreadable file yields an empty object, so a missing field makes the expectation fail
    // instead of crashing.
    QJsonObject Json(const QString& name) const {
        QFile file(QDir(dir_.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    }
    QString Status() const { return window_->findChild<QLabel*>(QStringLiteral("lblCheckStatus"))->text(); }

    std::unique_ptr<checks::ProductionLine> line_;
    QStringList written_, problems_;
};

TEST_F(ProductionLineTest, ADecidedCheckSavesItsReportAndTheNextTrackerStartsItsOwn) {
    Start(120);
    // The status label is visible as soon as the line exists, before any tracker.
    EXPECT_FALSE(window_->findChild<QLabel*>(QStringLiteral("lblCheckStatus"))->isHidden());
    line_->TrackerIdentified();
    EXPECT_EQ(line_->CurrentState(), checks::ProductionLine::State::Checking);
    // The template reads only inputs readings, so "Inputs" is the only group polled.
    EXPECT_EQ(host_.polled, QStringList{QStringLiteral("Inputs")});
    EXPECT_EQ(host_.starts, 1);
    // Input 1 is still 1 here, so the "changed" rule stays undecided and the check keeps running.
    Show(Supply(797), 1000);
    EXPECT_EQ(line_->CurrentState(), checks::ProductionLine::State::Checking) << "input 1 not switched yet";
    // The first field drops from 1 to 0, which decides the "changed" rule; with the supply already
    // in range, the check passes.
    Show(DecodeInputs("INPUTS_STATE:0,0,0,0,0,0,0,0,300,500,797,182;", 4, 1.0, 1.0), 2000);
    ASSERT_TRUE(WaitUntil([this] { return !written_.isEmpty(); }, 20000));
    EXPECT_EQ(host_.stops, 1) << "polling stops with the check";
    ASSERT_EQ(Reports().size(), 1);
    // The report file is named after the host tracker's number, which the fixture sets to OV000042
    // for this tracker.
    EXPECT_TRUE(Reports()[0].startsWith(QStringLiteral("OV000042_"))) << Reports()[0].toStdString();
    EXPECT_EQ(Json(Reports()[0])["overall"].toString(), "pass");
    EXPECT_EQ(line_->CurrentState(), checks::ProductionLine::State::Done);
    EXPECT_TRUE(Status().contains(QStringLiteral("Подключите следующий трекер"))) << Status().toStdString();

    // The tracker must be reported gone before a new identification starts a fresh check.
    line_->TrackerGone();
    host_.tracker.number = QStringLiteral("OV000043");
    line_->TrackerIdentified();
    // The outcomes start again from Waiting rather than carrying over the first tracker's pass.
    EXPECT_EQ(window_->Run().Outcomes()[0].verdict, checks::Verdict::Waiting) << "a check of its own";
    Show(Supply(257), 3000);
    // Input 1 does change here, so the expected "fail" comes from the supply rule with raw 257.
    Show(DecodeInputs("INPUTS_STATE:0,0,0,0,0,0,0,0,300,500,257,182;", 4, 1.0, 1.0), 4000);
    ASSERT_TRUE(WaitUntil([this] { return written_.size() == 2; }, 20000));
    QStringList reports = Reports();
    // Sorting by name puts OV000042 before OV000043, so index 1 is the second tracker's report.
    reports.sort();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[1].startsWith(QStringLiteral("OV000043_")));
    EXPECT_EQ(Json(reports[1])["tracker"].toObject()["number"].toString(), "OV000043");
    EXPECT_EQ(Json(reports[1])["overall"].toString(), "fail");
}

TEST_F(ProductionLineTest, TheTimeLimitEndsACheckWithWhatWasNotSeenFailed) {
    // With a one-second limit the timer, not a decided rule, ends the check.
    Start(1);
    line_->TrackerIdentified();
    Show(Supply(797), 1000);
    ASSERT_TRUE(WaitUntil([this] { return !written_.isEmpty(); }, 20000));
    ASSERT_EQ(Reports().size(), 1);
    const QJsonObject json = Json(Reports()[0]);
    EXPECT_EQ(json["overall"].toString(), "fail");
    // The supply rule was decided during the check and keeps its pass; only the undecided rule is
    // failed at the limit.
    EXPECT_EQ(json["rules"].toArray()[0].toObject()["verdict"].toString(), "pass");
    EXPECT_EQ(json["rules"].toArray()[1].toObject()["verdict"].toString(), "fail");
    EXPECT_EQ(json["rules"].toArray()[1].toObject()["value_text"].toString(),
              "не выполнено за время проверки");
}

TEST_F(ProductionLineTest, ATrackerPulledOutBeforeItsCheckEndsGetsNoReport) {
    Start(1);
    line_->TrackerIdentified();
    Show(Supply(797), 1000);
    // Pulling the tracker out returns the line to Idle at once, before the time limit fires.
    line_->TrackerGone();
    EXPECT_EQ(line_->CurrentState(), checks::ProductionLine::State::Idle);
    EXPECT_TRUE(Status().contains(QStringLiteral("отчёт не сохранён"))) << Status().toStdString();
    // The wait runs past the one-second limit, to show the stopped timer writes nothing later.
    WaitUntil([] { return false; }, 1500);  // past the time limit
    EXPECT_TRUE(Reports().isEmpty());
    EXPECT_TRUE(written_.isEmpty());
}

TEST_F(ProductionLineTest, NoCheckStartsWithoutATrackersNumber) {
    Start(120);
    // An empty tracker record has no number, so identification is refused and polling never
    // starts.
    host_.tracker = {};
    line_->TrackerIdentified();
    EXPECT_EQ(line_->CurrentState(), checks::ProductionLine::State::Idle);
    EXPECT_EQ(host_.starts, 0);
}

TEST(ProductionLineTabs, TheGroupsPolledAreThoseTheTemplateReads) {
    const checks::TemplateResult t = checks::ParseTemplate(
        R"({"schema": 1, "rules": [
            {"kind": "held", "reading": "gps.satellites", "min": 4, "seconds": 3, "also": {"reading": "inputs.in.1", "min": 1}},
            {"kind": "seen", "reading": "can.fuel_level.*"},
            {"kind": "seen", "reading": "gps.fix"},
            {"kind": "ibutton"}]})",
        checks::Flatten(AllReadings()));
    ASSERT_TRUE(t.loaded) << t.problem.toStdString();
    // Each group appears once, in the order its readings first occur: the "also" reading of the
    // held rule adds Inputs, and the second GPS reading adds nothing new.
    EXPECT_EQ(checks::TabsOf(*t.loaded), (QStringList{"GPSTab", "Inputs", "TabSheet1", "OWTab"}));
}

}  // namespace
