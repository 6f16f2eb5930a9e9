// The About window shows its texts whole in the language in use: opened while English is shown, and when
// the language is switched while it is open (its labels are sized to their texts, so they follow the
// texts). The maker's line is longer here in English than in Russian, as a translation may be.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/about_form.h"
#include "scale/layout_faults.h"
#include "support/main_form_fixture.h"
#include "support/table_translator.h"
#include "ui/shown_text.h"

namespace {

const char kMadeBy[] = "Разработка, изготовление и продажа Orvantrix";
const char kMadeByEnglish[] = "Development, manufacturing and sales of Orvantrix";

class AboutWindowTexts : public MainFormFixture {
  protected:
    static std::unique_ptr<TableTranslator> English() {
        return std::make_unique<TableTranslator>(std::initializer_list<std::pair<const char*, const char*>>{
            {"О программе", "About"},
            {"Контроль для WiFi", "Control for WiFi"},
            {"Версия %1", "Version %1"},
            {kMadeBy, kMadeByEnglish}});
    }
    // The main window's part at a switch of language: every window's texts shown anew.
    static void ShowTextsAnew() {
        ShowAllTexts(AboutForm);
        QTest::qWait(20);
    }
    static QStringList Faults() {
        return CutTexts(AboutForm) + ControlsOutsideContainers(AboutForm) + OverlappingSiblings(AboutForm);
    }
    // A label as wide as its text: cut, or leaving a gap where the Russian was longer, it would not be.
    static void ExpectFitted(const QLabel* label) {
        EXPECT_EQ(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
};

TEST_F(AboutWindowTexts, OpenedInEnglishShowEnglishWhole) {
    Show();
    const auto english = English();
    form_->N9Click();
    ASSERT_NE(AboutForm, nullptr);
    QTest::qWait(20);
    EXPECT_EQ(AboutForm->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(AboutForm->Label1->text(), QString::fromUtf8(kMadeByEnglish));
    ExpectFitted(AboutForm->Label1);
    ExpectFitted(AboutForm->VersionNumberLabel);
    const QStringList faults = Faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AboutWindowTexts, FollowASwitchOfLanguageBothWays) {
    Show();
    form_->N9Click();
    ASSERT_NE(AboutForm, nullptr);
    auto english = English();
    ShowTextsAnew();
    ASSERT_EQ(AboutForm->Label1->text(), QString::fromUtf8(kMadeByEnglish));
    ExpectFitted(AboutForm->Label1);
    QStringList faults = Faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    english.reset();
    ShowTextsAnew();
    ASSERT_EQ(AboutForm->Label1->text(), QString::fromUtf8(kMadeBy));
    ExpectFitted(AboutForm->Label1);
    ExpectFitted(AboutForm->VersionNumberLabel);
    faults = Faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
