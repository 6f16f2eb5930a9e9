// The main window at the scale the display gives it (QT_SCALE_FACTOR; ctest runs this program at 100 %,
// 150 % and 200 %), in Russian and in English: with every value control at its widest text and the longest
// status sentence, on every tab, no text is cut by its control, no control reaches past its container and
// no two controls lie on each other.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "base/language.h"
#include "scale/layout_faults.h"
#include "scale/widest_values.h"
#include "support/main_form_fixture.h"
#include "ui/shown_text.h"

namespace {

class ReadableWindow : public MainFormFixture {
  protected:
    void TearDown() override {
        UseLanguage(Language::Russian);
        MainFormFixture::TearDown();
    }

    TMainForm& ShowIn(Language language) {
        Create().SetLanguageForRun(Language::Russian);
        TMainForm& form = Show();
        if (language != Language::Russian) form.SwitchLanguage(language);
        return form;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) QTest::qWait(10);
    }

    // Every fault of the window as it stands, on each tab in turn: a hidden tab's layout is not worked out
    // until it is shown.
    static QStringList FaultsOnEveryTab(TMainForm& form) {
        QStringList faults;
        for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
            form.PageControl1->setCurrentIndex(tab);
            Settle();
            const QString where = form.PageControl1->tabText(tab) + QStringLiteral(": ");
            for (const QStringList& found :
                 {CutTexts(&form), ControlsOutsideContainers(&form), OverlappingSiblings(&form)}) {
                for (const QString& fault : found) faults << where + fault;
            }
        }
        form.PageControl1->setCurrentIndex(0);
        return faults;
    }

    void ExpectReadable(Language language) {
        TMainForm& form = ShowIn(language);
        ASSERT_EQ(LanguageInUse(), language) << "the catalogue did not load";
        // The scale ctest asked for is the one the window is drawn at.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            EXPECT_DOUBLE_EQ(form.devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        RecordProperty("scale", QString::number(form.devicePixelRatio()).toStdString());

        for (const QString& sentence : LongStatusSentences()) {
            form.ShowStatus(sentence, true);
            Settle();
            for (const QString& fault : CutTexts(form.lblStatus)) ADD_FAILURE() << fault.toStdString();
        }
        const DecodedView widest = WidestOf(ExtremeViews(), form.Display().Applier());
        form.Display().Show(widest);
        for (const ControlView& control : widest.controls) {
            QWidget* shown = form.Display().Applier().Find(control.name);
            ASSERT_NE(shown, nullptr) << control.name.toStdString();
            if (control.text) {
                EXPECT_EQ(SourceText(shown), *control.text) << control.name.toStdString();
            }
        }
        const QStringList faults = FaultsOnEveryTab(form);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
};

// A sentence that fits keeps the designed size and height; a long one takes more lines in a smaller size,
// and gives them back when a short one follows.
TEST_F(ReadableWindow, TheStatusLineGrowsForALongSentenceOnly) {
    TMainForm& form = ShowIn(Language::Russian);
    const int designHeight = form.lblStatus->height();
    const QFont design = form.lblStatus->font();
    form.ShowStatus(TMainForm::kSearchPathRefusedText, true);
    Settle();
    EXPECT_GT(form.lblStatus->height(), designHeight);
    EXPECT_GE(form.lblStatus->font().pointSize(), 9);
    EXPECT_TRUE(CutTexts(form.lblStatus).isEmpty());
    form.ShowStatus(QStringLiteral("Устройство отключено"), false);
    Settle();
    EXPECT_EQ(form.lblStatus->height(), designHeight);
    EXPECT_EQ(form.lblStatus->font(), design);
}

TEST_F(ReadableWindow, InRussianWithTheWidestValues) {
    ExpectReadable(Language::Russian);
}

TEST_F(ReadableWindow, InEnglishWithTheWidestValues) {
    ExpectReadable(Language::English);
}

}  // namespace
