// The check list window on a host of the test's own: verdicts drawn as the views come, the built-in
// template following the LLS addresses, templates opened, saved and edited, bad ones refused with a message.
#include "checks/check_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "check_fixture.h"
#include "checks/default_template.h"
#include "groups/can/can_readings.h"
#include "groups/gps/gps_decoder.h"
#include "groups/inputs/inputs_decoder.h"
#include "groups/lls/lls_decoder.h"
#include "support/qt_printers.h"

namespace {

using checks::Verdict;

// Inputs 1 and 2 as given, the supply's and the backup battery's raw readings (hardware 4: 797 is 27.9 V,
// 257 is 9 V; 182 is 4.05 V on the backup's curve).
DecodedView Inputs(int in1, int in2, int supply = 797, int backup = 182) {
    // The reply puts inputs 1 and 2 first, then fixed values, then the raw supply and backup
    // readings last. DecodeInputs parses it like a device answer.
    const std::string reply = "INPUTS_STATE:" + std::to_string(in1) + "," + std::to_string(in2) +
                              ",0,0,0,0,0,0,300,500," + std::to_string(supply) + "," +
                              std::to_string(backup) + ";";
    return DecodeInputs(reply, 4, 1.0, 1.0);
}
// Only the validity flag and the satellite count vary; every other field is the same in each
// reply.
DecodedView Gps(bool valid, int satellites) {
    const std::string reply = "GPS_STATE:55750000,37610000," + std::to_string(valid ? 1 : 0) +
                              ",1765872000," + std::to_string(satellites) + ",990;";
    return DecodeGps(reply, QStringLiteral("https://m.example"));
}
// Engine speed and fuel level are written straight into a view, with no decoder, to satisfy the
// default template's two Seen rules. The fuel level sits under a nonzero instance, which the
// any-instance rule accepts.
DecodedView Can() {
    DecodedView view;
    view.Read(can::Readings().engineSpeed, 800, QStringLiteral("800"));
    view.Read(can::Readings().fuelLevel, 0x18FEFC21, 45.5, QStringLiteral("45.5"));
    return view;
}
// This decoded LLS reply feeds the LLS lines in DriveToAllGreen.
DecodedView TwoTanks() {
    return DecodeLls("LLS_STATE:2000,12,1500,10,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1;");
}

class CheckWindowTest : public CheckWindowFixture {
  protected:
    // The simulated vehicle as the default template wants it, with both inputs switched on and off and the
    // fix held for 31 s: every line green.
    void DriveToAllGreen() {
        Show(Inputs(1, 0), 0);
        Show(TwoTanks(), 100);
        Show(Can(), 200);
        // GPS views arrive at 500, 1500 and so on up to 31500, a good fix held over 31 s against
        // the 30 s the held rule needs.
        for (ReadingTime t = 0; t <= 31000; t += 1000) Show(Gps(true, 9), t + 500);
        // Input 1 was 1 at 0 and falls to 0 here while input 2 rises. The view at 3000 brings
        // input 2 back to 0, so each input has been switched on and then off.
        Show(Inputs(0, 1), 2000);
        Show(Inputs(0, 0), 3000);
    }
};

TEST_F(CheckWindowTest, TheDefaultTemplateTurnsGreenLineByLineAndTheSupplyRedWhenItDrops) {
    // Two LLS slots are filled, so the built-in template has 10 lines.
    host_.lls = {1, 2, 0, 0, 0, 0, 0, 0};
    window_->UseBuiltInTemplate();
    ASSERT_EQ(Rules()->topLevelItemCount(), 10);
    for (int i = 0; i < Rules()->topLevelItemCount(); ++i) {
        // Column 2 holds the verdict text, coloured with VerdictColour.
        EXPECT_EQ(Rules()->topLevelItem(i)->text(2), "ожидание") << i;
        EXPECT_EQ(Rules()->topLevelItem(i)->foreground(2).color(), checks::VerdictColour(Verdict::Waiting));
    }
    QTreeWidgetItem* supply = Row(QStringLiteral("Напряжение питания"));
    ASSERT_NE(supply, nullptr);
    // Column 1 shows the limits, with 30.0 written as 30.
    EXPECT_EQ(supply->text(1), "от 11.5 до 30 В");

    Show(Inputs(1, 0), 1000);
    EXPECT_EQ(supply->text(2), "норма") << "drawn as soon as the window's thread is back at its events";
    // Column 3 shows the value the verdict was decided on: raw 797 gives 27.895 V, which the
    // comment above Inputs rounds to 27.9.
    EXPECT_EQ(supply->text(3), "27.895 В");
    EXPECT_EQ(supply->foreground(2).color(), checks::VerdictColour(Verdict::Pass));

    DriveToAllGreen();
    for (int i = 0; i < Rules()->topLevelItemCount(); ++i)
        EXPECT_EQ(Rules()->topLevelItem(i)->text(2), "норма")
            << Rules()->topLevelItem(i)->text(0).toStdString();
    const QLabel* overall = window_->findChild<QLabel*>(QStringLiteral("lblCheckOverall"));
    EXPECT_EQ(overall->text(), "Итог: норма");

    // Raw 257 gives 8.995 V, below 11.5, so the supply line turns red at 40000.
    Show(Inputs(0, 0, 257), 40000);
    EXPECT_EQ(supply->text(2), "нарушение");
    EXPECT_EQ(supply->text(3), "8.995 В");
    EXPECT_EQ(supply->foreground(2).color(), checks::VerdictColour(Verdict::Fail));
    Show(Inputs(0, 0, 797), 41000);
    EXPECT_EQ(supply->text(2), "нарушение") << "it stays red";
    // Column 5 shows the latest value, beside the verdict's own value in column 3.
    EXPECT_EQ(supply->text(5), "27.895 В") << "while the latest value is shown beside it";
    EXPECT_EQ(overall->text(), "Итог: нарушение");
}

TEST_F(CheckWindowTest, TheBuiltInTemplateTakesTheLlsAddressesAtEachStart) {
    host_.lls = {0, 5, 0, 0, 0, 0, 0, 0};
    // Restart rebuilds the built-in template from host_.lls. Slot 2 at address 5 gives a single
    // LLS line, 9 lines in all; with no slot filled there are 8.
    window_->Restart();
    EXPECT_NE(Row(QStringLiteral("Датчик LLS 2 (адрес 5) отвечает, уровень")), nullptr);
    EXPECT_EQ(Rules()->topLevelItemCount(), 9);
    host_.lls = {0, 0, 0, 0, 0, 0, 0, 0};
    // The restart button rebuilds the built-in template the same way, now from the emptied
    // host_.lls.
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckRestart"))->click();
    EXPECT_EQ(Rules()->topLevelItemCount(), 8);
}

TEST_F(CheckWindowTest, RestartPutsEveryLineBackToWaiting) {
    Show(Inputs(1, 0), 1000);
    ASSERT_EQ(Row(QStringLiteral("Напряжение питания"))->text(2), "норма");
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckRestart"))->click();
    EXPECT_EQ(Row(QStringLiteral("Напряжение питания"))->text(2), "ожидание");
    // Restart also clears the run's first time.
    EXPECT_EQ(window_->Run().FirstTime(), std::nullopt);
}

struct BadFile {
    const char* name;
    QByteArray bytes;
    const char* problem;
};

TEST_F(CheckWindowTest, BadTemplatesShowAMessageNamingTheFileAndLoadNothing) {
    const BadFile files[] = {
        {"notjson.json", "supply 11.5-14.8", "это не JSON"},
        {"version.json", R"({"schema": 7, "rules": [{"kind": "seen", "reading": "gps.fix"}]})",
         "версия схемы 7 не поддерживается"},
        {"reading.json", R"({"schema": 1, "rules": [{"kind": "seen", "reading": "gps.fixed"}]})",
         "неизвестное показание «gps.fixed»"},
        {"limits.json",
         R"({"schema": 1, "rules": [{"kind": "range", "reading": "inputs.backup.v", "min": 4.3, "max": 3.6}]})",
         "минимум 4.3 больше максимума 3.6"},
    };
    const QString before = window_->Run().Template().name;
    const int rows = Rules()->topLevelItemCount();
    for (const BadFile& f : files) {
        QFile file(Path(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        // The file the open dialog answers with is taken from chosen_, and every message the
        // window shows lands in messages_.
        chosen_ = Path(f.name);
        messages_.clear();
        window_->findChild<QPushButton*>(QStringLiteral("btnCheckOpen"))->click();
        // Each bad file produces exactly one message.
        ASSERT_EQ(messages_.size(), 1) << f.name;
        EXPECT_TRUE(messages_[0].contains(Path(f.name))) << messages_[0].toStdString();
        EXPECT_TRUE(messages_[0].contains(QString::fromUtf8(f.problem))) << messages_[0].toStdString();
        // The template, its row count and the built-in flag all stay as they were before the
        // failed open.
        EXPECT_EQ(window_->Run().Template().name, before);
        EXPECT_EQ(Rules()->topLevelItemCount(), rows);
        EXPECT_TRUE(window_->BuiltIn());
    }
    // A hundred megabytes, sparse.
    {
        QFile file(Path("huge.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(100LL * 1024 * 1024));
    }
    messages_.clear();
    // OpenTemplateFile reports the refusal by returning false, and it still shows a single
    // message.
    EXPECT_FALSE(window_->OpenTemplateFile(Path("huge.json")));
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("слишком велик"))) << messages_[0].toStdString();
    EXPECT_EQ(window_->Run().Template().name, before);
}

TEST_F(CheckWindowTest, ATemplateSavedIsTheOwnersAloneAndOpensAgain) {
    checks::CheckTemplate t = checks::DefaultTemplate({});
    t.name = QStringLiteral("Тягач");
    // The template is cut to its first two rules, so the reopened template can be recognised by
    // its row count.
    t.rules.resize(2);
    window_->UseTemplate(t);
    chosen_ = Path("tractor");  // no suffix typed: ".json" is added
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckSaveTemplate"))->click();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
    // The name offered for saving is the template's name plus .json.
    EXPECT_EQ(suggested_, QStringLiteral("Тягач.json"));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(Path("tractor.json")).constData(), &info), 0);
    // The saved file is readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    window_->UseBuiltInTemplate();
    chosen_ = Path("tractor.json");
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckOpen"))->click();
    EXPECT_FALSE(window_->BuiltIn());
    EXPECT_EQ(window_->Run().Template().name, QStringLiteral("Тягач"));
    EXPECT_EQ(Rules()->topLevelItemCount(), 2);

    // Saved again under the same name without the suffix: the file there is replaced only when agreed.
    QFile::resize(Path("tractor.json"), 5);
    // The file was cut to 5 bytes above, so an overwrite would change its size. Here the user
    // declines the replacement.
    agree_ = false;
    chosen_ = Path("tractor");
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckSaveTemplate"))->click();
    EXPECT_EQ(questions_.size(), 1);
    // One question was asked, and the file still has its 5 bytes.
    EXPECT_EQ(QFileInfo(Path("tractor.json")).size(), 5);
}

TEST_F(CheckWindowTest, AnEditedTemplateReplacesTheListAndACancelledEditChangesNothing) {
    checks::CheckWindow::Dialogs dialogs;
    std::optional<checks::CheckTemplate> answer;
    // The edit dialog returns answer. std::nullopt acts as a cancelled edit.
    dialogs.editTemplate = [&answer](const checks::CheckTemplate&) { return answer; };
    window_->SetDialogsForTest(dialogs);
    const int rows = Rules()->topLevelItemCount();
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckEdit"))->click();
    EXPECT_EQ(Rules()->topLevelItemCount(), rows);
    EXPECT_TRUE(window_->BuiltIn());

    checks::CheckTemplate t = checks::DefaultTemplate({});
    t.name = QStringLiteral("Правленый");
    t.rules.erase(t.rules.begin());
    // An accepted edit with one rule fewer replaces the list, shows the new name and leaves the
    // built-in template.
    answer = t;
    window_->findChild<QPushButton*>(QStringLiteral("btnCheckEdit"))->click();
    EXPECT_EQ(Rules()->topLevelItemCount(), rows - 1);
    EXPECT_EQ(window_->findChild<QLabel*>(QStringLiteral("lblCheckTemplate"))->text(), "Правленый");
    EXPECT_FALSE(window_->BuiltIn());
}

TEST_F(CheckWindowTest, AGoneWindowHearsNoMoreViews) {
    window_.reset();
    // Destroying the window removes its listener from the host.
    EXPECT_TRUE(host_.listeners.Empty());
    host_.listeners.Notify(Inputs(1, 0), 1000);  // nothing left to reach
}

TEST_F(CheckWindowTest, TheFieldsKeepOneLineOfText) {
    window_->SetOperatorName(QStringLiteral("Иванов\nИ. И.\t"));
    // The newline becomes a space and the trailing tab is dropped.
    EXPECT_EQ(window_->OperatorName(), QStringLiteral("Иванов И. И."));
    window_->SetVehicle(QString(300, QLatin1Char('X')));
    // Vehicle text is cut to 100 characters.
    EXPECT_EQ(window_->Vehicle().size(), 100);
}

}  // namespace
