// The display reset on the real window with every tab as built: each control the reset names exists once
// with the class its value needs; afterwards every panel shows its placeholder, and what the reset must
// leave alone (the GPS tab above all) is as it was.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "groups/all/all_groups.h"
#include "groups/gps/gps_decoder.h"
#include "support/main_form_fixture.h"
#include "support/qt_printers.h"
#include "ui/poll_indicator.h"

namespace {

// Text values may land on either a label or a line edit; SetText and TextOf handle exactly these
// two classes.
bool TakesText(QWidget* widget) {
    return qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget);
}

void SetText(QWidget* widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
}

// Any other class gives a marker text, so a mismatch shows up in a failure message or a GPS
// picture instead of passing as empty.
QString TextOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    return QStringLiteral("<no text>");
}

class WholeReset : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Called after the fixture's own set-up, before each test body.
        Show();
    }

    // The control of that name under the tabs, or nullptr with the name noted as missing.
    QWidget* Control(const QString& name, QWidget* container = nullptr) {
        QWidget* widget = form_->FindControl(name, container);
        // Records the name instead of failing at once, so a test reports every absent control in
        // one message at its end.
        if (!widget) missing << name;
        return widget;
    }
    // Searches for a group box under the page control; a missing group is noted only once even
    // when asked for again.
    QWidget* Group(const char* name) {
        auto* group = form_->PageControl1->findChild<QGroupBox*>(QString::fromLatin1(name));
        if (!group && !missing.contains(QString::fromLatin1(name))) missing << QString::fromLatin1(name);
        return group;
    }

    QStringList missing;
};

TEST_F(WholeReset, EveryControlItNamesIsOneControlOfTheClassItsValueNeeds) {
    const DecodedView view = WholeResetView();
    QStringList absent;
    QStringList twice;
    QStringList wrongClass;
    for (const ControlView& control : view.controls) {
        // findChildren counts every widget of that name under the page control, so a name used
        // twice is caught even though FindControl returns only one.
        const auto all = form_->PageControl1->findChildren<QWidget*>(control.name);
        if (all.size() > 1) twice << control.name;
        QWidget* widget = form_->FindControl(control.name);
        if (!widget) {
            absent << control.name;
            continue;
        }
        // Each value the reset gives a control demands a class: text needs a label or line edit, a
        // bar needs QProgressBar, a check needs QCheckBox; a control carrying none of them always
        // fits.
        const bool fits = (!control.text || TakesText(widget)) &&
                          (!control.bar || qobject_cast<QProgressBar*>(widget)) &&
                          (!control.check || qobject_cast<QCheckBox*>(widget));
        if (!fits) wrongClass << control.name;
    }
    // Every list the reset clears must be a tree widget.
    for (const QString& list : view.clearedLists) {
        const auto all = form_->PageControl1->findChildren<QWidget*>(list);
        if (all.size() > 1) twice << list;
        QWidget* widget = form_->FindControl(list);
        if (!widget) {
            absent << list;
        } else if (!qobject_cast<QTreeWidget*>(widget)) {
            wrongClass << list;
        }
    }
    EXPECT_TRUE(absent.isEmpty()) << "not on the window: " << absent.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(twice.isEmpty()) << "more than once: " << twice.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(wrongClass.isEmpty())
        << "wrong class: " << wrongClass.join(QStringLiteral(", ")).toStdString();
    // The reset view lights no indicator and paints nothing red.
    EXPECT_TRUE(view.lit.empty());
    EXPECT_TRUE(view.paintedRed.empty());
}

// A family of eight controls named from one prefix, all under one group box, with the text each
// must show after a reset.
struct Numbered {
    const char* prefix;
    const char* group;  // the group box it is found under
    const char* placeholder;
};

// n = 1..8 of each.
const Numbered kNumbered[] = {
    {"lblIn", "gbDigitalInputs", "-"},     {"lblInCnt", "gbCounters", "-"},
    {"lblInFreq", "gbCounters", "(- Hz)"}, {"lblLLSTemp", "gbLLSSensors", "-- °"},
    {"lblLLSLevel", "gbLLSSensors", "-"},  {"lblOWTemp", "gbOWTemp", "Темп.: -- °"},
    {"lblOWTempNum", "gbOWTemp", "Д??"},   {"edOWTempAddr", "gbOWTemp", ""},
};

// Single controls with their placeholder; an empty placeholder means the edit must end up cleared.
const std::pair<const char*, const char*> kSingles[] = {
    {"lblAinVal1", "-"},       {"lblAinVal2", "-"},         {"lblAinCalc1", "-"},
    {"lblAinCalc2", "-"},      {"lblPowerVal", "-"},        {"lblReservPowerVal", "-"},
    {"lblPowerCalc", "-"},     {"lblReservPowerCalc", "-"}, {"edCANidSpeed", ""},
    {"lblCANSpeed", "-"},      {"edCANidAccell", ""},       {"lblCANAccell", "-"},
    {"edCANidEngSpeed", ""},   {"lblCANEngSpeed", "-"},     {"edCANidEngHours", ""},
    {"lblCANEngHours", "-"},   {"edCANidTemp", ""},         {"lblCANCoolTemp", "-- °"},
    {"lblCANOilTemp", "-- °"}, {"lblCANFuelTemp", "-- °"},  {"edCANidTotalFuel", ""},
    {"lblCANTotalFuel", "-"},  {"edCANidFuelRate", ""},     {"lblCANFuelRate", "-"},
    {"edCANidTOTrip", ""},     {"lblCANTOTrip", "-"},       {"edCANidTotalTrip", ""},
    {"lblCANTotalTrip", "-"},  {"lblCANDayTrip", "-"},
};

const char* const kCanBoxes[] = {"cbCANCruise", "cbCANClutch", "cbCANBreak", "cbCANStopBreak"};
const char* const kCanLists[] = {"lvCANFuelLevel", "lvCANTireWeight", "lvCANUnkPrm"};

TEST_F(WholeReset, AfterAResetEveryPanelOfEveryTabShowsItsPlaceholder) {
    struct Expected {
        QWidget* widget;
        QString text;
    };
    std::vector<Expected> texts;
    // Numbered controls are searched only inside their group, so a same-named control elsewhere
    // does not count; a missing group skips its eight controls and is noted once.
    for (const Numbered& numbered : kNumbered) {
        QWidget* group = Group(numbered.group);
        if (!group) continue;
        for (int n = 1; n <= 8; ++n) {
            QWidget* widget = Control(NumberedName(QString::fromLatin1(numbered.prefix), n), group);
            if (widget) texts.push_back({widget, QString::fromUtf8(numbered.placeholder)});
        }
    }
    for (const auto& [name, placeholder] : kSingles) {
        if (QWidget* widget = Control(QString::fromLatin1(name)))
            texts.push_back({widget, QString::fromUtf8(placeholder)});
    }
    std::vector<QProgressBar*> bars;
    // The four analog bars are searched across the window, the eight level-sensor bars only inside
    // their group.
    for (int n = 1; n <= 4; ++n)
        bars.push_back(qobject_cast<QProgressBar*>(Control(NumberedName(QStringLiteral("prbAin"), n))));
    if (QWidget* group = Group("gbLLSSensors")) {
        for (int n = 1; n <= 8; ++n)
            bars.push_back(
                qobject_cast<QProgressBar*>(Control(NumberedName(QStringLiteral("prbLLS"), n), group)));
    }
    std::vector<QCheckBox*> boxes;
    for (const char* name : kCanBoxes)
        boxes.push_back(qobject_cast<QCheckBox*>(Control(QString::fromLatin1(name))));
    std::vector<QTreeWidget*> lists;
    for (const char* name : kCanLists)
        lists.push_back(qobject_cast<QTreeWidget*>(Control(QString::fromLatin1(name))));

    // Stale values everywhere; the boxes' signals counted.
    for (const Expected& e : texts) SetText(e.widget, QStringLiteral("old"));
    // Bars at their maximum, so a reset to 0 is visible.
    for (QProgressBar* bar : bars) {
        if (bar) bar->setValue(bar->maximum());
    }
    // Counts stateChanged, clicked and toggled from every box; the handlers are connected after
    // each box is checked, so only signals raised by the reset are counted.
    int boxSignals = 0;
    for (QCheckBox* box : boxes) {
        if (!box) continue;
        box->setCheckState(Qt::Checked);
        QObject::connect(box, &QCheckBox::stateChanged, [&] { ++boxSignals; });
        QObject::connect(box, &QCheckBox::clicked, [&] { ++boxSignals; });
        QObject::connect(box, &QCheckBox::toggled, [&] { ++boxSignals; });
    }
    for (QTreeWidget* list : lists) {
        // Gives each list a stale row for the reset to remove.
        if (list) new QTreeWidgetItem(list, {QStringLiteral("1")});
    }

    form_->ResetDisplay();

    for (const Expected& e : texts)
        EXPECT_EQ(TextOf(e.widget), e.text) << e.widget->objectName().toStdString();
    for (QProgressBar* bar : bars) {
        if (bar) {
            EXPECT_EQ(bar->value(), 0) << bar->objectName().toStdString();
        }
    }
    for (QCheckBox* box : boxes) {
        if (box) {
            // The reset leaves each CAN box in the partial state, neither on nor off.
            EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->objectName().toStdString();
        }
    }
    // The reset must change the boxes without emitting any of the three signals.
    EXPECT_EQ(boxSignals, 0) << "the boxes' click handling stays out of the reset";
    for (QTreeWidget* list : lists) {
        if (list) {
            EXPECT_EQ(list->topLevelItemCount(), 0) << list->objectName().toStdString();
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "not on the window: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
}

// Every named control of the GPS tab as the operator sees it.
QStringList GpsTabPicture(QWidget* tab) {
    QStringList picture;
    for (QWidget* widget : tab->findChildren<QWidget*>()) {
        // Unnamed widgets are skipped, as they could not be told apart between two pictures.
        if (widget->objectName().isEmpty()) continue;
        // One line per named widget with its text, visibility, enabled state, text colour and
        // mapUrl property, so comparing two pictures catches any change the reset makes to the
        // tab.
        picture << QStringLiteral("%1 text=%2 hidden=%3 enabled=%4 colour=%5 link=%6")
                       .arg(widget->objectName(), TextOf(widget))
                       .arg(widget->isHidden())
                       .arg(widget->isEnabled())
                       .arg(widget->palette().color(QPalette::WindowText).name())
                       .arg(widget->property("mapUrl").toString());
    }
    return picture;
}

TEST_F(WholeReset, LeavesTheGpsTabAlone) {
    // Fills the GPS tab from a decoded reply first, so the picture holds shown values rather than
    // the tab's initial ones.
    form_->WindowDisplay().Show(DecodeGps("GPS_STATE:55150206,37608333,0,1340000000,9,500;", MapBase()));
    const QStringList before = GpsTabPicture(form_->GPSTab);
    // Guards that the reply reached the tab; without it the comparison could pass on an untouched
    // tab.
    ASSERT_TRUE(before.filter(QStringLiteral("Edit_Date text=18.06.2012")).size() == 1)
        << "the reply was shown";
    // This reply makes Image3 visible; a reset that hid it would change the picture.
    ASSERT_FALSE(form_->FindControl(QStringLiteral("Image3"))->isHidden()) << "the shorted antenna is shown";
    form_->ResetDisplay();
    EXPECT_EQ(GpsTabPicture(form_->GPSTab), before);
}

TEST_F(WholeReset, LeavesAloneIndicatorsOutputsPicturesMultipliersAddressesKeysAndSelections) {
    auto* indicator = qobject_cast<PollIndicator*>(Control(QStringLiteral("shCntPoll3")));
    auto* output = qobject_cast<QCheckBox*>(Control(QStringLiteral("cbdOut1")));
    QWidget* closed = Control(QStringLiteral("dIn5ImgZ"));
    QWidget* open = Control(QStringLiteral("dIn5ImgR"));
    auto* multiplier = qobject_cast<QLineEdit*>(Control(QStringLiteral("edAin1Mult")));
    auto* keys = qobject_cast<QPlainTextEdit*>(Control(QStringLiteral("mIbutton")));
    std::vector<QLineEdit*> addresses;
    for (int n = 1; n <= 8; ++n)
        addresses.push_back(qobject_cast<QLineEdit*>(Control(NumberedName(QStringLiteral("edLLSAddr"), n))));
    // keys and the addresses are not asserted: their checks are skipped when absent, but Control
    // still records them as missing for the final check.
    ASSERT_TRUE(indicator && output && closed && open && multiplier);

    // Lit at the manual clock's current time; nothing advances the clock before the check after
    // the reset.
    LightIndicator(indicator, clock_.Now());
    output->setChecked(true);
    // One picture shown and its pair hidden; the reset must keep both as set.
    closed->show();
    open->hide();
    // A multiplier typed with a decimal comma must be kept as typed.
    multiplier->setText(QStringLiteral("2,5"));
    if (keys) keys->setPlainText(QStringLiteral("01 0A1B2C3D4E5F 9C"));
    for (QLineEdit* address : addresses) {
        if (address) address->setText(QStringLiteral("7"));
    }
    // All five poll selections are checked; the reset must leave every one checked.
    for (QCheckBox* selection :
         {form_->cbPollInputs, form_->cbPollLLS, form_->cbPollCAN, form_->cbPollOW, form_->cbPollGPS})
        selection->setChecked(true);

    form_->ResetDisplay();

    EXPECT_TRUE(indicator->lit());
    EXPECT_TRUE(output->isChecked());
    EXPECT_FALSE(closed->isHidden());
    EXPECT_TRUE(open->isHidden());
    EXPECT_EQ(multiplier->text(), QStringLiteral("2,5"));
    if (keys) {
        EXPECT_EQ(keys->toPlainText(), QStringLiteral("01 0A1B2C3D4E5F 9C"));
    }
    for (QLineEdit* address : addresses) {
        if (address) {
            EXPECT_EQ(address->text(), QStringLiteral("7")) << address->objectName().toStdString();
        }
    }
    for (QCheckBox* selection :
         {form_->cbPollInputs, form_->cbPollLLS, form_->cbPollCAN, form_->cbPollOW, form_->cbPollGPS})
        EXPECT_TRUE(selection->isChecked()) << selection->objectName().toStdString();
    EXPECT_TRUE(missing.isEmpty()) << "not on the window: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
