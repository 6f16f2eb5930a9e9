// The CAN display on the real window: what ShowCan makes of the fresh records, and the state boxes that the
// operator cannot change.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <array>

#include "groups/can/can_names.h"
#include "groups/can/can_steps.h"
#include "poll/poll_run.h"
#include "support/locale_guard.h"
#include "support/main_form_fixture.h"
#include "support/qt_printers.h"
#include "ui/poll_indicator.h"

namespace {

// X fills the data bytes a test record leaves at 0xFF.
constexpr std::uint8_t X = 0xFF;

class CanDisplay : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Show();
        // The clock starts at offset 0 unless a test moves it.
        clock_.SetOffset(0);
    }

    // The run is built on first use from the form's port, this fixture's state, the window display
    // and the clock. Its last argument runs each display routine at once, so ShowCan has applied
    // everything by the time it returns.
    PollRun& Run() {
        if (!run_) {
            run_ = std::make_unique<PollRun>(
                PollRun{form_->Device().Port(), state, form_->WindowDisplay(), clock_,
                        [](const std::function<void()>& routine) { routine(); }});
        }
        return *run_;
    }

    // A record as the request stores it: data bytes 1..8, marked fresh.
    void Store(std::uint32_t identifier, std::array<std::uint8_t, 8> b) {
        // Bytes 1..4 go little-endian into a and bytes 5..8 into d. For example, {1,2,3,4,5,6,7,8}
        // gives a = 0x04030201 and d = 0x08070605, which are the cells the unknown list shows for
        // it.
        std::uint32_t a = 0, d = 0;
        for (int i = 0; i < 4; ++i) {
            a |= static_cast<std::uint32_t>(b[static_cast<std::size_t>(i)]) << (8 * i);
            d |= static_cast<std::uint32_t>(b[static_cast<std::size_t>(i + 4)]) << (8 * i);
        }
        state.CanIds.Store(identifier, a, d);
    }
    void ShowCan() { ::ShowCan(Run()); }

    QWidget* Find(const QString& name) const { return form_->FindControl(name); }
    QString Text(const QString& name) const {
        if (auto* label = qobject_cast<QLabel*>(Find(name))) return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(Find(name))) return edit->text();
        return QStringLiteral("<none>");
    }
    QCheckBox* Box(const QString& name) const { return qobject_cast<QCheckBox*>(Find(name)); }
    PollIndicator* Indicator(const QString& name) const { return qobject_cast<PollIndicator*>(Find(name)); }
    QTreeWidget* List(const QString& name) const { return qobject_cast<QTreeWidget*>(Find(name)); }
    // The rows of a list, each as its cells joined by " | ".
    QStringList Rows(const QString& name) const {
        QStringList rows;
        QTreeWidget* list = List(name);
        // A missing list gives one "<no list>" row, so comparisons fail with that text instead of
        // crashing.
        if (!list) return {QStringLiteral("<no list>")};
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
            rows << cells.join(QStringLiteral(" | "));
        }
        return rows;
    }
    // Only indicator entries of can::Controls are checked, in that list's order, so tests compare
    // the lit ones in that order.
    std::vector<QString> LitIndicators() const {
        std::vector<QString> lit;
        for (const ControlName& name : can::Controls()) {
            if (name.kind == ControlKind::Indicator && Indicator(name.name)->lit()) lit.push_back(name.name);
        }
        return lit;
    }

    // The records Store writes and ShowCan reads; the run keeps this same state.
    PollState state;

  private:
    std::unique_ptr<PollRun> run_;
};

TEST_F(CanDisplay, TheTabHasItsListsReadOnlyWithTheirColumns) {
    QTreeWidget* fuel = List(can::kFuelLevels);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->columnCount(), 4);
    EXPECT_EQ(fuel->headerItem()->text(1), QStringLiteral("Бак"));
    EXPECT_EQ(fuel->header()->sectionSize(0), 70);
    EXPECT_EQ(fuel->header()->sectionSize(2), 60);
    QTreeWidget* unknown = List(can::kUnknown);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->columnCount(), 3);
    EXPECT_EQ(unknown->headerItem()->text(2), QStringLiteral("dB"));
    EXPECT_EQ(List(can::kAxleLoads)->columnCount(), 17);
    for (QTreeWidget* list : {fuel, unknown, List(can::kAxleLoads)}) {
        // All three lists must be read-only and unsorted, so any row order comes from the display
        // alone.
        EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(list->isSortingEnabled());
    }
    auto* edit = qobject_cast<QLineEdit*>(Find(can::kIdSpeed));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->maxLength(), 8);
}

struct PanelCaptions {
    const char* indicator;
    // Captions are the panel's labels that have no object name; named labels are value controls.
    QStringList captions;  // the panel's own texts, in order
    QStringList controls;  // what it shows values in
    const char* idEdit;    // nullptr: none
};

// Each panel, known by its indicator, with its captions letter for letter and the controls it holds.
TEST_F(CanDisplay, EveryPanelHasItsCaptionsAndItsControls) {
    using namespace can;
    const QString id = QStringLiteral("ID:");
    const std::vector<PanelCaptions> panels = {
        {"shCANSpeed",
         {"Скорость (км/ч):", id},
         {kSpeed, kCruise, kClutch, kBrake, kParkingBrake},
         "edCANidSpeed"},
        {"shCANAccell", {"Педаль акселератора (%):", id}, {kAccel}, "edCANidAccell"},
        {"shCANEngSpeed", {"Обороты двигателя (rmp):", id}, {kEngineSpeed}, "edCANidEngSpeed"},
        {"shCANTemp",
         {"Температура:", "Охлаждающей жидк.", "Масла", "Топлива", id},
         {kCoolantTemperature, kOilTemperature, kFuelTemperature},
         "edCANidTemp"},
        {"shCANEngHour", {"Моточасы (ч):", id}, {kEngineHours}, "edCANidEngHours"},
        {"shCANTrip",
         {"Общий пробег (м):", "Дневной пробег (м):", id},
         {kTotalDistance, kTripDistance},
         "edCANidTotalTrip"},
        {"shCANTOTrip", {"Пробег до ТО (км):", id}, {kServiceDistance}, "edCANidTOTrip"},
        {"shCANTotalFuel", {"Общий расход топлива (л):", id}, {kTotalFuel}, "edCANidTotalFuel"},
        {"shCANFuelRate", {"Мгновенный расход топлива (л/ч):", id}, {kFuelRate}, "edCANidFuelRate"},
        {"shCANFuelLevel", {"Уровень топлива (%):"}, {kFuelLevels}, nullptr},
        {"shCANTireWeight", {"Нагрузка на ось (кг):"}, {kAxleLoads}, nullptr},
        {"shCANDefault", {"Неизвестный параметр:"}, {kUnknown}, nullptr},
    };
    // The indicator sits in its panel's corner, so its parent widget is taken to be the panel
    // itself.
    for (const PanelCaptions& panel : panels) {
        PollIndicator* indicator = Indicator(QString::fromLatin1(panel.indicator));
        ASSERT_NE(indicator, nullptr) << panel.indicator;
        QWidget* inner = indicator->parentWidget();
        QStringList captions;
        for (QLabel* label : inner->findChildren<QLabel*>()) {
            // Unnamed labels are collected in findChildren order, which the expected captions must
            // match.
            if (label->objectName().isEmpty()) captions << label->text();
        }
        EXPECT_EQ(captions, panel.captions) << panel.indicator;
        QStringList controls = panel.controls;
        if (panel.idEdit) controls << QString::fromLatin1(panel.idEdit);
        for (const QString& name : controls) {
            ASSERT_NE(Find(name), nullptr) << name.toStdString();
            EXPECT_TRUE(inner->isAncestorOf(Find(name))) << panel.indicator << " " << name.toStdString();
        }
        // Panels with an identifier field hold exactly one line edit; the other panels hold none.
        EXPECT_EQ(inner->findChildren<QLineEdit*>().size(), panel.idEdit ? 1 : 0) << panel.indicator;
    }
}

TEST_F(CanDisplay, StateBoxesHaveTheirCaptionsLeftOfTheBox) {
    const std::vector<std::pair<QString, QString>> boxes = {{can::kCruise, "Круиз контроль"},
                                                            {can::kClutch, "Сцепление"},
                                                            {can::kBrake, "Тормоз"},
                                                            {can::kParkingBrake, "Ручной тормоз"}};
    for (const auto& [name, caption] : boxes) {
        QCheckBox* box = Box(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        EXPECT_EQ(box->text(), caption);
        EXPECT_TRUE(box->isTristate()) << name.toStdString();
        // Right-to-left layout is what puts the caption on the left of the box.
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft) << name.toStdString();
    }
}

TEST_F(CanDisplay, TheListsColumnsLetterForLetter) {
    const auto headers = [this](const QString& name) {
        QStringList captions;
        QTreeWidget* list = List(name);
        for (int c = 0; list && c < list->columnCount(); ++c) captions << list->headerItem()->text(c);
        return captions;
    };
    EXPECT_EQ(headers(can::kFuelLevels), (QStringList{"ID", "Бак", "Уровень", "АЦП"}));
    EXPECT_EQ(headers(can::kUnknown), (QStringList{"ID", "dA", "dB"}));
    QStringList axles{"Ось/колесо"};
    // The first header is followed by one column for each of the 16 wheel positions.
    for (int n = 1; n <= 16; ++n) axles << QString::number(n);
    EXPECT_EQ(headers(can::kAxleLoads), axles);
}

TEST_F(CanDisplay, FuelLevelRowsFromTwoSourcesNewThenUpdated) {
    // The Russian locale makes the decimal separator a comma, as the expected cells show.
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    Store(0x18FEFC21, {X, 13, X, X, X, X, X, X});
    ShowCan();
    EXPECT_EQ(Rows(can::kFuelLevels), QStringList{"18FEFC21 | 33 | 05,2 | 13"});
    Store(0x18FEFC17, {X, 200, X, X, X, X, X, X});
    // The 0x18FEFC21 record is stored again with the same bytes, so its row goes through the
    // update path rather than the add path.
    Store(0x18FEFC21, {X, 13, X, X, X, X, X, X});
    ShowCan();
    EXPECT_EQ(Rows(can::kFuelLevels), (QStringList{"18FEFC17 | 23 | 80,0 | 200", "18FEFC21 | 33 | 5,2 | 13"}))
        << "the new row shows two integer digits, the update one; sorted by Бак";
    EXPECT_EQ(LitIndicators(), std::vector<QString>{can::kFuelLevelsIndicator});
}

TEST_F(CanDisplay, AxleTwoWithTwoTiresAndFourteenNotAvailable) {
    Store(0x18FEEA2F, {0x21, 0xA0, 0x13, X, X, X, X, X});  // axle 2, tire position 1: 0x13A0 / 2 = 2512 kg
    ShowCan();
    Store(0x18FEEA2F, {0x23, 0x41, 0x1F, X, X, X, X, X});  // tire position 3: 4000 kg
    Store(0x18FEEA0B, {0x10, 0x60, 0x18, X, X, X, X, X});  // axle 1, tire position 0: 3120 kg
    ShowCan();
    // One row per axle, ordered by axle number. Each of the 16 wheel columns shows НД until a load
    // arrives, so axle 2 with two tyres keeps 14 НД cells.
    const QStringList rows = Rows(can::kAxleLoads);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], "1 | 3120 | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД");
    EXPECT_EQ(rows[1],
              "2 | НД | 2512 | НД | 4000 | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД | НД");
    EXPECT_EQ(rows[1].count(QStringLiteral("НД")), 14);
}

TEST_F(CanDisplay, AnUnknownGroupIsAddedThenUpdatedInItsPlace) {
    Store(0x18FEF500, {1, 2, 3, 4, 5, 6, 7, 8});
    Store(0x0CFE6CEE, {X, X, X, X, X, X, X, X});
    ShowCan();
    // Rows come out ordered by identifier: 0CFE6CEE is listed before 18FEF500 even though it was
    // stored second.
    EXPECT_EQ(Rows(can::kUnknown),
              (QStringList{"0CFE6CEE | FFFFFFFF | FFFFFFFF", "18FEF500 | 04030201 | 08070605"}));
    // Only bytes 1 and 8 are set, so the cells become 000000AA and BB000000, in the same row as
    // before.
    Store(0x18FEF500, {0xAA, 0, 0, 0, 0, 0, 0, 0xBB});
    ShowCan();
    EXPECT_EQ(Rows(can::kUnknown),
              (QStringList{"0CFE6CEE | FFFFFFFF | FFFFFFFF", "18FEF500 | 000000AA | BB000000"}));
    EXPECT_EQ(LitIndicators(), std::vector<QString>{can::kUnknownIndicator});
}

TEST_F(CanDisplay, PanelsShowValuesIdentifiersAndLightTheirIndicators) {
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    // The offset keeps stamps well above zero, and before is the floor every stamp from this
    // display must reach.
    clock_.SetOffset(1000000);
    const std::uint32_t before = clock_.Now();
    // This record is written directly, with all-ones in its second word; the trip distance read
    // from that word shows НД.
    state.CanIds.Store(0x18FEC100, 1000, 0xFFFFFFFF);
    Store(0x18FEF100, {0x04, 0, 0x3C, 0x11, X, X, X, X});
    Store(0x0CF00300, {0, 100, 0, 0, X, X, X, X});
    ShowCan();
    EXPECT_EQ(Text(can::kTotalDistance), "5000");
    EXPECT_EQ(Text(can::kTripDistance), "НД");
    EXPECT_EQ(Text(can::kIdTotalDistance), "18FEC100");
    EXPECT_EQ(Text(can::kSpeed), "60");
    EXPECT_EQ(Text(can::kIdSpeed), "18FEF100");
    EXPECT_EQ(Text(can::kAccel), "40,00");
    EXPECT_EQ(Box(can::kCruise)->checkState(), Qt::Checked);
    EXPECT_EQ(Box(can::kBrake)->checkState(), Qt::Checked);
    EXPECT_EQ(Box(can::kClutch)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Box(can::kParkingBrake)->checkState(), Qt::Checked);
    // Exactly these three panels were fed records, so only their indicators may be lit.
    EXPECT_EQ(LitIndicators(),
              (std::vector<QString>{can::kSpeedIndicator, can::kAccelIndicator, can::kDistancesIndicator}));
    EXPECT_GE(Indicator(can::kSpeedIndicator)->stamp(), before);
    EXPECT_EQ(Indicator(can::kSpeedIndicator)->stamp(), Indicator(can::kDistancesIndicator)->stamp())
        << "one stamp per display call";
    EXPECT_TRUE(state.CanIds.Fresh().empty()) << "shown records are no longer fresh";
    EXPECT_EQ(Text(can::kEngineSpeed), "-") << "groups not received keep their placeholders";
}

TEST_F(CanDisplay, ARecordNotFreshChangesAndLightsNothing) {
    Store(0x18FEF100, {0, 0, 50, 0, X, X, X, X});
    Store(0x18FEF500, {1, 2, 3, 4, 5, 6, 7, 8});
    ShowCan();
    ASSERT_TRUE(WaitUntil([this] { return LitIndicators().empty(); }, 5000));
    // Data changed behind the display's back, with no fresh mark: nothing of it shows.
    state.CanIds.Find(0x18FEF100)->DataA = 0x00630000;
    state.CanIds.Find(0x18FEF500)->DataA = 0;
    ShowCan();
    EXPECT_EQ(Text(can::kSpeed), "50");
    EXPECT_EQ(Rows(can::kUnknown), QStringList{"18FEF500 | 04030201 | 08070605"});
    EXPECT_TRUE(LitIndicators().empty());
}

// The operator's click on a state box: whatever the display set stays.
class CanStateBoxClick : public CanDisplay, public ::testing::WithParamInterface<const char*> {};

// The parameter is the box's object name. For each pattern the display sets a state, and three
// clicks plus a space bar press must leave it unchanged.
TEST_P(CanStateBoxClick, LeavesGreyTickedAndUntickedAsTheyWere) {
    QCheckBox* box = Box(QString::fromLatin1(GetParam()));
    ASSERT_NE(box, nullptr);
    int changes = 0;
    QObject::connect(box, &QCheckBox::stateChanged, [&] { ++changes; });
    // Byte 4: cruise 1-2, brake 5-6, clutch 7-8; byte 1 bits 3-4 parking brake.
    const std::array<std::pair<std::uint8_t, Qt::CheckState>, 3> states = {
        {{0xFF, Qt::PartiallyChecked}, {0x55, Qt::Checked}, {0x00, Qt::Unchecked}}};
    for (const auto& [bits, shown] : states) {
        // The same bits go into bytes 1 and 4, so the parking brake and the byte-4 boxes all get
        // the same state.
        Store(0x18FEF100, {bits, 0, 10, bits, X, X, X, X});
        ShowCan();
        ASSERT_EQ(box->checkState(), shown);
        for (int click = 0; click < 3; ++click) {
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            EXPECT_EQ(box->checkState(), shown) << "click " << click;
        }
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(box->checkState(), shown) << "space bar";
    }
    // The display sets boxes with their signals blocked, so any counted change came from the
    // clicks: they reached the box, and the box was put back.
    EXPECT_GT(changes, 0) << "the clicks did reach the box";
}

INSTANTIATE_TEST_SUITE_P(Boxes, CanStateBoxClick,
                         ::testing::Values("cbCANCruise", "cbCANClutch", "cbCANBreak", "cbCANStopBreak"));

TEST_F(CanDisplay, TheResetPutsTheTabBack) {
    Store(0x18FEF100, {0, 0, 50, 0x15, X, X, X, X});
    Store(0x18FEF500, {1, 2, 3, 4, 5, 6, 7, 8});
    Store(0x18FEEA2F, {0x21, 0xA0, 0x13, X, X, X, X, X});
    ShowCan();
    // The reset restores placeholders: "-" and "-- °" texts, empty identifier fields, grey boxes
    // and empty lists, while the list columns stay.
    form_->ResetDisplay();
    EXPECT_EQ(Text(can::kSpeed), "-");
    EXPECT_EQ(Text(can::kIdSpeed), "");
    EXPECT_EQ(Text(can::kCoolantTemperature), "-- °");
    EXPECT_EQ(Box(can::kCruise)->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(Rows(can::kUnknown).isEmpty());
    EXPECT_TRUE(Rows(can::kAxleLoads).isEmpty());
    EXPECT_EQ(List(can::kAxleLoads)->columnCount(), 17) << "the columns stay";
}

}  // namespace
